// The fixture every test uses: factory defaults in every global, no window
// left from an earlier test, a fresh dialog script, and a temporary folder.
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PellivoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh empty folder for this test.
    QString tempPath(const QString& name = {}) const;
    // A fixture file committed under tests/fixtures.
    static QString fixturePath(const QString& relative);
    // Where screenshots of windows go (build/screenshots).
    static QString screenshotPath(const QString& name);

private:
    std::unique_ptr<QTemporaryDir> temp_;
};

// Test programs of the layers below the windows (settings, pages, metadata)
// call this once: a test there that creates the main window fails.
void requireNoMainWindow();

// Resets every global to its factory default and destroys every window; used
// by the fixture and by tests that need a clean slate mid-test.
void resetPellivoState();
