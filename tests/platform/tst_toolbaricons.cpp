/*
 * Renders each toolbar button picture from ToolBarIcon at 32×32 and checks three things. Buttons 1
 * to 9 give a non-null icon whose normal and disabled renderings cover enough of the square. The
 * nine normal renderings all differ. Numbers just outside that range give a null icon.
 */
#include <QtTest>

#include <QIcon>
#include <QImage>

#include "platform/ui/ToolBarIcons.h"

namespace {

constexpr int kButtons = 9;

QImage picture(int button, QIcon::Mode mode = QIcon::Normal) {
    // Converting to ARGB32 gives every picture one format, so qAlpha and pixel-wise comparison
    // treat all buttons alike.
    return ToolBarIcon(button)
        .pixmap(QSize(32, 32), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Share of the picture's pixels that are not transparent.
double coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++opaque;
    // A null image has no pixels to loop over and returns 0 instead of dividing by zero.
    return image.isNull() ? 0.0 : double(opaque) / (image.width() * image.height());
}

}  // namespace

class TestToolBarIcons : public QObject {
    Q_OBJECT
private slots:
    void everyButtonHasAVisiblePicture_data();
    void everyButtonHasAVisiblePicture();
    void picturesOfTheButtonsDiffer();
    void unknownButtonHasNoPicture();
};

void TestToolBarIcons::everyButtonHasAVisiblePicture_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("mode");
    for (int button = 1; button <= kButtons; ++button) {
        QTest::addRow("button %d", button) << button << int(QIcon::Normal);
        QTest::addRow("button %d disabled", button) << button << int(QIcon::Disabled);
    }
}

void TestToolBarIcons::everyButtonHasAVisiblePicture() {
    QFETCH(int, button);
    QFETCH(int, mode);
    QVERIFY(!ToolBarIcon(button).isNull());
    const QImage image = picture(button, QIcon::Mode(mode));
    QCOMPARE(image.size(), QSize(32, 32));
    // A picture that failed to render is empty; a stray one-pixel mark is no picture either.
    QVERIFY2(coverage(image) > 0.15, qPrintable(QString::number(coverage(image))));
}

void TestToolBarIcons::picturesOfTheButtonsDiffer() {
    QList<QImage> images;
    for (int button = 1; button <= kButtons; ++button)
        images << picture(button);
    // Indices are zero-based while buttons start at 1, hence the +1 in the message; nine pictures
    // give 36 pairs.
    for (int a = 0; a < kButtons; ++a)
        for (int b = a + 1; b < kButtons; ++b)
            QVERIFY2(images[a] != images[b],
                     qPrintable(QStringLiteral("buttons %1 and %2").arg(a + 1).arg(b + 1)));
}

void TestToolBarIcons::unknownButtonHasNoPicture() {
    QVERIFY(ToolBarIcon(0).isNull());
    QVERIFY(ToolBarIcon(kButtons + 1).isNull());
}

QTEST_MAIN(TestToolBarIcons)
#include "tst_toolbaricons.moc"
