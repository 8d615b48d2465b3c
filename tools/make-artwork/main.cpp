// Draws the program's artwork and writes it as PNG files into the graphics
// folder given on the command line (subfolders are made as needed).
#include <cstdio>

#include <QDir>
#include <QGuiApplication>

#include "buttonskin.h"
#include "panelskin.h"
#include "popupskin.h"
#include "searchicon.h"
#include "titleart.h"

// Checks for exactly one argument, gathers the images from each drawing function in turn, and
// writes them. It returns 2 on wrong usage, 1 at the first file that cannot be written (leaving
// earlier files in place), and 0 when all are written.
int main(int argc, char **argv)
{
    // A QGuiApplication instance is needed before fonts and text can be drawn onto the images.
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make-artwork <graphics folder>\n");
        return 2;
    }
    const QDir graphics(arguments.at(1));

    Art::ImageList images;
    for (Art::ImageList (*make)() : { Art::titleArt, Art::searchIcon, Art::panelSkin,
                                      Art::popupSkin, Art::buttonSkin }) {
        Art::ImageList part = make();
        images.insert(images.end(), part.begin(), part.end());
    }

    for (const Art::NamedImage &art : images) {
        // An empty subfolder sends the image straight into the graphics folder.
        const QString folder = art.subfolder.isEmpty() ? graphics.path() : graphics.filePath(art.subfolder);
        const QString file = QDir(folder).filePath(art.name + QStringLiteral(".png"));
        // mkpath also succeeds when the folder already exists, so folders shared by several images
        // cause no failure.
        if (!QDir().mkpath(folder) || !art.image.save(file, "png")) {
            std::fprintf(stderr, "make-artwork: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    std::printf("make-artwork: %zu images in %s\n", images.size(), qPrintable(graphics.path()));
    return 0;
}
