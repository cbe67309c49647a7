/*
 * Parses the address strictly and hands it to the desktop's URL handler.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

bool ShellOpenUrl(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
