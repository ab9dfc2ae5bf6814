/*
 * Table tests of the three readers that take a number from the start of a string and ignore what
 * follows: decimal, integer and hexadecimal. Each table pairs an input with the expected value,
 * and the input is printed with any failure.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/numbers.h"

// Every number the program reads from a setting, a document or a form field
// goes through these readers, so one table fixes the rule for all of them.
TEST(Numbers, DecimalIsTheNumberAtTheStart)
{
    struct Case {
        const char* text;
        double value;
    };
    // Sign, dot and exponent count only when digits follow. "2e" and "2e+x" read as 2, "+-4" and
    // "-." as 0, and "1e999" as 0. Leading spaces and tabs are skipped, and "0x1F" stops at the x,
    // so it reads as 0.
    const Case cases[] = {
        {"", 0},          {"abc", 0},       {"px12", 0},       {"12px", 12},      {"150px", 150},
        {"  7", 7},       {"\t7", 7},       {"-3", -3},        {"+4", 4},         {"+-4", 0},
        {"1.5.2", 1.5},   {"1.5", 1.5},     {".5", 0.5},       {"-.5", -0.5},     {"5.", 5},
        {".", 0},         {"-", 0},         {"-.", 0},         {"2e2", 200},      {"2e", 2},
        {"2e+x", 2},      {"-3.5e2x", -350}, {"5.e1", 50},     {"0x1F", 0},       {"6 px", 6},
        {"\u0663", 0},    {"1e999", 0},     {"007", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fw::decimalAtStart(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(Numbers, IntegerDropsTheFractionAndStaysWithinRange)
{
    struct Case {
        const char* text;
        int value;
    };
    // The fraction is cut off toward zero, so -1.9 gives -1. Values past the int range clamp to
    // its limits instead of wrapping.
    const Case cases[] = {
        {"", 0},
        {"1.9", 1},
        {"-1.9", -1},
        {"1.5.2", 1},
        {"150px", 150},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
        {"2147483647", std::numeric_limits<int>::max()},
        {"none", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::intAtStart(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(Numbers, HexadecimalReadsTheLeadingDigits)
{
    struct Case {
        const char* text;
        quint32 value;
    };
    // At most eight digits are read, which is why "123456789" gives 0x12345678. A leading space is
    // not skipped here, so " 1" reads as 0.
    const Case cases[] = {
        {"", 0},          {"zz", 0},         {"ff", 0xff},           {"FF00zz", 0xff00},
        {"4D839A", 0x4d839a}, {"ffffffff", 0xffffffff}, {"123456789", 0x12345678}, {"g1", 0},
        {"0A", 0x0a},     {" 1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::hexAtStart(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}
