// Opens the address given as its argument with the desktop's opener and
// quits at once, as the program does when it is closed while an opener runs.
#include <QCoreApplication>
#include <QUrl>

#include "framework/desktop.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Desktop::openWithDesktop(QUrl::fromEncoded(argv[1]), [](bool) {});
    return 0;
}
