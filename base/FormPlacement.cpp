/*
 * Works out positions and sizes of windows by arithmetic alone, touching no window. Centring is
 * done in twips with halves rounded to even, tiling and cascading in whole pixels.
 */
#include "base/FormPlacement.h"

#include <cmath>

namespace qz {

int TwipsToPixels(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

double PixelsToTwips(int pixels)
{
    return double(pixels) * kTwipsPerPixel;
}

std::optional<FormPosition> CenterFormPosition(const CenterFormInput& in)
{
    if (in.mainMinimised)
        return std::nullopt;
    if (!in.isChild) {
        return FormPosition{RoundHalfEven((in.screenWidth - in.width) / 2),
                            RoundHalfEven((in.screenHeight - in.height) / 2)};
    }
    // Each input is rounded before the sum and the result again. With an inner width of 12000, a
    // width of 6000 and a main left of 300, left is 3300.
    const double innerWidth = RoundHalfEven(in.mainInnerWidth);
    const double innerHeight = RoundHalfEven(in.mainInnerHeight);
    const double mainLeft = RoundHalfEven(in.mainLeft);
    const double mainTop = RoundHalfEven(in.mainTop);
    double left = RoundHalfEven((innerWidth - in.width) / 2 + mainLeft);
    double top = RoundHalfEven((innerHeight - in.height) / 2 + mainTop);
    if (left < 100 || left + in.width > in.screenWidth)
        left = 100;
    if (top < 100 || top + in.height > in.screenHeight)
        top = 100;
    // Reached only by child windows; a maximised window that is no child has been centred above.
    if (in.maximised)
        return std::nullopt;
    return FormPosition{left, top};
}

QVector<QRect> TileRects(const QSize& area, int count, bool horizontal)
{
    QVector<QRect> rects;
    if (count <= 0)
        return rects;
    const int total = horizontal ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // An area of 100 pixels for 3 windows gives 33, 33 and 34.
        const int length = i == count - 1 ? total - start : step;
        rects << (horizontal ? QRect(0, start, area.width(), length) : QRect(start, 0, length, area.height()));
    }
    return rects;
}

QSize CascadeSize(const QSize& area, QSize size, const QSize& least, int index, int step)
{
    if (size.isEmpty())
        size = QSize(area.width() * 3 / 4, area.height() * 3 / 4);
    const QSize room = area - QSize(index * step, index * step);
    // The order matters: `least` is applied last and wins even where the room is smaller.
    return size.boundedTo(room).expandedTo(least);
}

QVector<QRect> CascadeRects(const QSize& area, const QVector<QSize>& sizes, int step)
{
    QVector<QRect> rects;
    int k = 0;
    for (QSize size : sizes) {
        if (size.isEmpty())
            size = QSize(area.width() * 3 / 4, area.height() * 3 / 4);
        QPoint at(k * step, k * step);
        // A window too large for the area even at the top left stays there, since k is already 0.
        if (k > 0 && (at.x() + size.width() > area.width() || at.y() + size.height() > area.height())) {
            k = 0;
            at = QPoint(0, 0);
        }
        rects << QRect(at, size);
        ++k;
    }
    return rects;
}

} // namespace qz
