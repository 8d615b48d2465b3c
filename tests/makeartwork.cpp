// Writes the tests' artwork (testartwork.h) as PNG files into
// <resources folder>/graphics/..., the folder given as the one argument.
#include <cstdio>

#include <QDir>
#include <QImage>

#include "testartwork.h"

// Exits with 2 on wrong usage and with 1 at the first file that cannot be written; files written
// before it stay.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QDir graphics(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("graphics")));
    for (const TestArt &art : testArtwork) {
        const QString folder = graphics.filePath(QString::fromLatin1(art.subfolder));
        QImage image(art.width, art.height, QImage::Format_ARGB32);
        for (int x = 0; x < art.width; ++x) {
            // Each column takes one colour. For example, width 10 and band 3 give columns 0–2
            // `left`, 3–6 `middle` and 7–9 `right`.
            const QRgb colour = x < art.band ? art.left : x >= art.width - art.band ? art.right : art.middle;
            for (int y = 0; y < art.height; ++y)
                image.setPixel(x, y, colour);
        }
        const QString file = QDir(folder).filePath(QString::fromLatin1(art.name) + QStringLiteral(".png"));
        // The folder and its parents are made before each save; mkpath also succeeds when the
        // folder already exists.
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
