// A build test with a real FTP server of the parameter's kind on 127.0.0.1:
// the build hands its upload to the FTP windows, and the upload records are
// kept in a support folder of the test's own.
#pragma once
#include <QString>
#include <gtest/gtest.h>
#include <memory>

#include "../builder/buildfixture.h"
#include "ftpservers.h"

class ServerBuildTest : public BuildTest, public ::testing::WithParamInterface<FtpServerProcess::Kind> {
protected:
    // Skips the test when the server cannot start: derived set-ups check
    // IsSkipped() before going on.
    void SetUp() override;
    void TearDown() override;

    // The progress window's transcript ("" before it was made).
    QString log() const;
    // A folder made here for the server: vsftpd's anonymous user writes only
    // into folders of its own.
    void handToServer(const QString& folder);

    std::unique_ptr<FtpServerProcess> server;
    bool vsftpd = false;
    QString landing; // where the login lands on the server's disk
};
