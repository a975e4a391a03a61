// Draws the program's icon: rain falling through deep blue that brightens into an icy band along
// the bottom, with a small white caption edged in black in the top-left corner.
//   make_icon OUTPUT.png OUTPUT.ico
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>

namespace {

constexpr int kSize = 64;

QImage Background() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kSize);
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

// One 32-bit image in the classic layout: bottom-up BGRA rows, then an all-clear AND mask.
QByteArray IcoFile(const QImage& image) {
    QByteArray pixels;
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            PutLittleEndian(pixels, image.pixel(x, y), 4);
        }
    }
    pixels.append(QByteArray(kSize * kSize / 8, '\0'));

    QByteArray ico;
    PutLittleEndian(ico, 0, 2);  // reserved
    PutLittleEndian(ico, 1, 2);  // icon
    PutLittleEndian(ico, 1, 2);  // one image
    ico.append(static_cast<char>(kSize));
    ico.append(static_cast<char>(kSize));
    PutLittleEndian(ico, 0, 2);  // no palette, reserved
    PutLittleEndian(ico, 1, 2);  // planes
    PutLittleEndian(ico, 32, 2);
    PutLittleEndian(ico, static_cast<quint32>(40 + pixels.size()), 4);
    PutLittleEndian(ico, 22, 4);
    PutLittleEndian(ico, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(ico, kSize, 4);
    PutLittleEndian(ico, kSize * 2, 4);
    PutLittleEndian(ico, 1, 2);
    PutLittleEndian(ico, 32, 2);
    PutLittleEndian(ico, 0, 4);  // uncompressed
    PutLittleEndian(ico, static_cast<quint32>(pixels.size()), 4);
    PutLittleEndian(ico, 0, 16);
    return ico + pixels;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png OUTPUT.ico\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    QImage icon = Background();
    Rain(icon);
    Caption(icon);
    QFile ico(QString::fromLocal8Bit(argv[2]));
    if (!icon.save(QString::fromLocal8Bit(argv[1]), "PNG") || !ico.open(QIODevice::WriteOnly) ||
        ico.write(IcoFile(icon)) < 0) {
        std::fprintf(stderr, "cannot write the icon\n");
        return 1;
    }
    return 0;
}
