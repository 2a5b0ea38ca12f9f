// Renders the program's SVG icon into the PNG sizes of the hicolor icon theme:
//     render_icon <icon.svg> <output folder> <name> <size>...
// writes <output folder>/<size>x<size>/apps/<name>.png for each size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Fewer than four arguments leaves no size to render; exit code 2 marks bad arguments, 1 a
    // file that cannot be read or written.
    if (argc < 5) {
        std::fputs("usage: render_icon <icon.svg> <output folder> <name> <size>...\n", stderr);
        return 2;
    }
    // isValid is false when the file cannot be read or parsed as SVG.
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        // A size that is not a whole number, or is below 1, stops the run; PNGs already written
        // for earlier sizes stay on disk.
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1) {
            std::fprintf(stderr, "render_icon: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // The image starts fully transparent, so whatever the SVG leaves unpainted stays clear in
        // the PNG.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // The painter ends at the closing brace, before the image is saved.
            svg.render(&painter);
        }
        // Both %2 markers take the size, so "out" and 48 give "out/48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
