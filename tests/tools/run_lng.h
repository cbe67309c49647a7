#pragma once

// Runs the real kvintor-lng executable, as a translator or a script would.

#include <QProcess>
#include <QStringList>

#include <string>

struct LngRun
{
    int status;
    std::string out;
    std::string err;
};

inline LngRun RunLng(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KVINTOR_LNG), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}
