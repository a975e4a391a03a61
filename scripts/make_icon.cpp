// Draws the program's icon: rain falling through deep blue that brightens into an icy band along
// the bottom, with a small white caption edged in black in the top-left corner. The one 64-pixel
// picture is what the window shows; every other size is made from it: the Windows icon file's
// 16, 24, 32, 48, 64 and 256 pixel images and the desktop theme's 48, 128 and 256 pixel icons.
// (The picture beside the installer's pages is made from syseditor.png when the installer is.)
//   make_icon FOLDER   writes syseditor.png, syseditor.ico and syseditor-SIZE.png into FOLDER
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 64;

QImage Background(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(0x06, 0x12, 0x3C));
    sky.setColorAt(0.45, QColor(0x1C, 0x4C, 0x9C));
    sky.setColorAt(0.78, QColor(0x5F, 0x9C, 0xDC));
    sky.setColorAt(1.0, QColor(0xE4, 0xF2, 0xFF));
    painter.fillRect(image.rect(), sky);
    return image;
}

// Grain, streaks and drops from a fixed seed, so that the icon comes out the same every time.
void Rain(QImage& image) {
    QRandomGenerator random(1101);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const QColor colour = image.pixelColor(x, y);
            const int grain = static_cast<int>(random.bounded(17)) - 8;
            image.setPixelColor(
                x, y,
                QColor(qBound(0, colour.red() + grain, 255), qBound(0, colour.green() + grain, 255),
                       qBound(0, colour.blue() + grain, 255)));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int streak = 0; streak < 90; ++streak) {
        const double x = random.bounded(kSize + 16) - 8;
        const double y = random.bounded(kSize) - 4;
        const double length = 3 + random.bounded(7);
        painter.setPen(
            QPen(QColor(0xD8, 0xEC, 0xFF, 40 + static_cast<int>(random.bounded(90))), 0.7));
        painter.drawLine(QPointF(x, y), QPointF(x - length * 0.25, y + length));
    }
    for (int drop = 0; drop < 26; ++drop) {
        const QPointF centre(random.bounded(kSize), random.bounded(kSize));
        QRadialGradient light(centre, 1.6);
        light.setColorAt(0, QColor(255, 255, 255, 230));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawEllipse(centre, 1.6, 1.6);
    }
}

void Caption(QImage& image) {
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    const QString lines[] = {QStringLiteral("Dovan"), QStringLiteral("v1.1")};
    for (int line = 0; line < 2; ++line) {
        const QPoint origin(3, 10 + line * 10);
        painter.setPen(Qt::black);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                painter.drawText(origin + QPoint(dx, dy), lines[line]);
            }
        }
        painter.setPen(Qt::white);
        painter.drawText(origin, lines[line]);
    }
}

void PutLittleEndian(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

QImage Scaled(const QImage& picture, int size) {
    return size == kSize
               ? picture
               : picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32);
}

// One 32-bit image in the classic layout: bottom-up BGRA rows, then an all-clear AND mask.
QByteArray BitmapEntry(const QImage& image) {
    const int size = image.width();
    QByteArray entry;
    PutLittleEndian(entry, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(entry, static_cast<quint32>(size), 4);
    PutLittleEndian(entry, static_cast<quint32>(size * 2), 4);
    PutLittleEndian(entry, 1, 2);
    PutLittleEndian(entry, 32, 2);
    PutLittleEndian(entry, 0, 4);  // uncompressed
    PutLittleEndian(entry, 0, 4);
    PutLittleEndian(entry, 0, 16);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            PutLittleEndian(entry, image.pixel(x, y), 4);
        }
    }
    const int mask_row = ((size + 31) / 32) * 4;
    entry.append(QByteArray(mask_row * size, '\0'));
    return entry;
}

// The 256-pixel image as a PNG, as Windows Vista and later take it, which keeps the file small.
QByteArray PngEntry(const QImage& image) {
    QByteArray entry;
    QBuffer buffer(&entry);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return entry;
}

QByteArray IcoFile(const QImage& picture, const std::vector<int>& sizes) {
    std::vector<QByteArray> entries;
    for (const int size : sizes) {
        const QImage image = Scaled(picture, size);
        entries.push_back(size >= 256 ? PngEntry(image) : BitmapEntry(image));
    }
    QByteArray ico;
    PutLittleEndian(ico, 0, 2);  // reserved
    PutLittleEndian(ico, 1, 2);  // icon
    PutLittleEndian(ico, static_cast<quint32>(sizes.size()), 2);
    quint32 offset = static_cast<quint32>(6 + 16 * sizes.size());
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        ico.append(static_cast<char>(sizes[index] & 0xFF));  // 256 is written as 0
        ico.append(static_cast<char>(sizes[index] & 0xFF));
        PutLittleEndian(ico, 0, 2);  // no palette, reserved
        PutLittleEndian(ico, 1, 2);  // planes
        PutLittleEndian(ico, 32, 2);
        PutLittleEndian(ico, static_cast<quint32>(entries[index].size()), 4);
        PutLittleEndian(ico, offset, 4);
        offset += static_cast<quint32>(entries[index].size());
    }
    for (const QByteArray& entry : entries) {
        ico.append(entry);
    }
    return ico;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QImage icon = Background(kSize, kSize);
    Rain(icon);
    Caption(icon);
    bool written = icon.save(folder.filePath(QStringLiteral("syseditor.png")), "PNG") &&
                   Write(folder.filePath(QStringLiteral("syseditor.ico")),
                         IcoFile(icon, {16, 24, 32, 48, 64, 256}));
    for (const int size : {48, 128, 256}) {
        written = written &&
                  Scaled(icon, size)
                      .save(folder.filePath(QStringLiteral("syseditor-%1.png").arg(size)), "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "cannot write the icons\n");
        return 1;
    }
    return 0;
}
