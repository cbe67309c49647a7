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

namespace {

class QtBackend final : public TBackend
{
public:
    QtBackend(const char* programName, std::u16string_view desktopFileName)
    {
        if (QCoreApplication::instance() == nullptr) {
            programName_ = programName ? programName : "kvintor-calculator";
            argv_[0] = programName_.data();
            ownApplication_ = std::make_unique<QApplication>(argc_, argv_);
        }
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

    std::unique_ptr<TFormPeer> CreateForm(TFormEvents& events) override
    {
        return std::make_unique<QtFormPeer>(events);
    }
    std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& form, TLabelEvents& events) override
    {
        return CreateQtLabel(form, events);
    }
    std::unique_ptr<TEditPeer> CreateEdit(TFormPeer& form, TEditEvents& events) override
    {
        return CreateQtEdit(form, events);
    }
    std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& form, TButtonEvents& events) override
    {
        return CreateQtButton(form, events);
    }
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& form,
                                                      TRadioGroupEvents& events) override
    {
        return CreateQtRadioGroup(form, events);
    }
    std::unique_ptr<TMenuBarPeer> CreateMenuBar() override
    {
        return std::make_unique<QtMenuBarPeer>();
    }
    std::unique_ptr<TMenuItemPeer> CreateMenuItem(TMenuItemEvents& events) override
    {
        return std::make_unique<QtMenuItemPeer>(events);
    }

    std::optional<TDesktop> Desktop() const override { return QtDesktop(); }

    void ShowMessageBox(const TMessageBoxRequest& request) override
    {
        QMessageBox box(request.Icon == TMessageBoxIcon::Error ? QMessageBox::Critical
                                                               : QMessageBox::NoIcon,
                        ToQString(request.Caption), ToQString(request.Text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

    bool OpenUrl(std::u16string_view address) override
    {
        return QDesktopServices::openUrl(QUrl(ToQString(address), QUrl::StrictMode));
    }

    void Run() override { QApplication::exec(); }
    void Quit() override { QCoreApplication::quit(); }
    void Defer(std::function<void()> call) override
    {
        QTimer::singleShot(0, qApp, std::move(call));
    }

private:
    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> ownApplication_;
};

} // namespace

std::unique_ptr<TBackend> CreateQtBackend(const char* programName,
                                          std::u16string_view desktopFileName)
{
    return std::make_unique<QtBackend>(programName, desktopFileName);
}
