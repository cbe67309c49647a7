// The floor of any Qt window with text: one window holding one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Kvintor Calculator"));
    label.show();
    return QApplication::exec();
}
