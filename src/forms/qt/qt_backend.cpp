/*
 * Implements the backend over Qt Widgets. The constructor makes or reuses the Qt application
 * object, installs the window accessibility factory, and sets the desktop name and program icon
 * before any window is made. Run enters Qt's event loop, Quit ends it, and Defer queues a call to
 * run from that loop. Message boxes and addresses go to Qt's own box and desktop services, and
 * CreateQtBackend returns the backend as a TBackend.
 */
#include "forms/qt/qt_backend.h"

#include "forms/qt/qt_peers.h"
#include "platform/resources.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

#include <string>

QtBackend::QtBackend(const char* programName, std::u16string_view desktopFileName)
{
    // A Qt application object that already exists is used as is; only when none exists does the
    // backend make and own one.
    if (QCoreApplication::instance() == nullptr) {
        programName_ = programName ? programName : "kvintor-calculator";
        // argv_ points into programName_'s buffer, and Qt keeps using argc and argv for the
        // application's life, so programName_ must outlive ownApplication_.
        argv_[0] = programName_.data();
        ownApplication_ = std::make_unique<QApplication>(argc_, argv_);
    }
    // Called once the application object exists, so this factory is installed after Qt's own and
    // is asked first.
    InstallWindowAccessibility();
    // Only closing the main form ends the program, whatever other windows are open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (!desktopFileName.empty())
        QGuiApplication::setDesktopFileName(ToQString(desktopFileName));
    // The program's icon stands in every window's title bar and task-bar entry.
    if (const auto icon = FindProgramResource("MAINICON")) {
        // Qt's built-in PNG reader, with no format detection: detecting would load every
        // image-format plugin to ask whether it reads these bytes.
        QBuffer bytes;
        bytes.setData(icon->data(), qsizetype(icon->size()));
        QImageReader reader(&bytes, "PNG");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
    }
}

QtBackend::~QtBackend() = default;

std::optional<TDesktop> QtBackend::Desktop() const
{
    return QtDesktop();
}

void QtBackend::ShowMessageBox(const TMessageBoxRequest& request)
{
    QMessageBox box(request.Icon == TMessageBoxIcon::Error ? QMessageBox::Critical
                                                           : QMessageBox::NoIcon,
                    ToQString(request.Caption), ToQString(request.Text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text, so markup-like characters in the message show exactly as written.
    box.setTextFormat(Qt::PlainText);
    // Input to every window of the program is blocked, and exec runs a nested event loop, so this
    // returns only once the box is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool QtBackend::OpenUrl(std::u16string_view address)
{
    // StrictMode makes a malformed address an invalid URL, which openUrl refuses, and the call
    // then returns false.
    return QDesktopServices::openUrl(QUrl(ToQString(address), QUrl::StrictMode));
}

void QtBackend::Run()
{
    QApplication::exec();
}

void QtBackend::Quit()
{
    QCoreApplication::quit();
}

void QtBackend::Defer(std::function<void()> call)
{
    // A zero-time single shot runs the call from the event loop after the events already queued;
    // with qApp as context it is dropped if the application object is gone.
    QTimer::singleShot(0, qApp, std::move(call));
}

std::unique_ptr<TBackend> CreateQtBackend(const char* programName,
                                          std::u16string_view desktopFileName)
{
    return std::make_unique<QtBackend>(programName, desktopFileName);
}
