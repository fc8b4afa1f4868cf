/*
 * Paints the program's pictures at run time from three shared colours, with coordinates given
 * mainly as fractions of the target size so that the shapes scale. drawMark paints the emblem into
 * a rectangle of the caller's painter and serves both the icon and the splash picture. The
 * functions that make pixmaps need a running GUI application, as QPixmap does.
 */
#include "app/ui/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qz {

namespace {

const QColor kNavy(0x1f, 0x3a, 0x68);
const QColor kTeal(0x2a, 0x8c, 0x82);
const QColor kGold(0xe0, 0xa4, 0x2b);

// A check mark over a small bar chart: validated counts.
void drawMark(QPainter& p, const QRectF& r)
{
    // Paired with the restore at the end, so the caller's pen, brush and hints survive the call.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(r, r.width() * 0.18, r.height() * 0.18);
    const double w = r.width();
    const double h = r.height();
    const double barW = w * 0.14;
    // The bars share this foot line, at 82% of the height from the top.
    const double base = r.top() + h * 0.82;
    const double heights[3] = {0.28, 0.44, 0.6};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 2 ? kGold : kTeal);
        // The left edges fall at 18%, 40% and 62% of the width; with bars 14% wide, the gaps are
        // 8%.
        const double x = r.left() + w * (0.18 + i * 0.22);
        // The y axis points down, so the top is the foot line less the height: in a square of 100
        // the last bar runs from 22 to 82.
        p.drawRect(QRectF(x, base - h * heights[i], barW, h * heights[i]));
    }
    // The lower limit keeps the tick visible in small icons: at width 16, 9% is 1.44 and 1.5 is
    // used; at 64 it is 5.76.
    QPen pen(Qt::white, qMax(1.5, w * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // drawPath also fills an open path, so without this the tick would become a solid gold shape.
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(r.left() + w * 0.2, r.top() + h * 0.42);
    tick.lineTo(r.left() + w * 0.42, r.top() + h * 0.62);
    tick.lineTo(r.left() + w * 0.84, r.top() + h * 0.18);
    p.drawPath(tick);
    p.restore();
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn afresh rather than scaled from one picture, which keeps the edges sharp.
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pm(size, size);
        // A new pixmap has undefined contents, so it must be filled before painting.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        drawMark(p, QRectF(0, 0, size, size));
        // Painting has to end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap SplashPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double h = size.height();
    const double w = size.width();

    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, kNavy);
    band.setColorAt(1, kTeal);
    p.fillRect(QRectF(0, h - h * 0.12, w, h * 0.12), band);

    const double mark = h * 0.5;
    drawMark(p, QRectF(h * 0.14, h * 0.16, mark, mark));

    // Margin, emblem and gap together: at a height of 200 this is 28 + 100 + 24 = 152.
    const double textLeft = h * 0.14 + mark + h * 0.12;
    QFont title(QStringLiteral("DejaVu Sans"));
    // Pixel sizes tie the text to the picture's height, not to the screen's resolution; at height
    // 200 the title gets 34.
    title.setPixelSize(int(h * 0.17));
    title.setBold(true);
    p.setFont(title);
    p.setPen(kNavy);
    // The text keeps 8 pixels free at the right edge. The four text rows end at 80% of the height,
    // above the band that begins at 88%.
    p.drawText(QRectF(textLeft, h * 0.14, w - textLeft - 8, h * 0.22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quazeni"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(int(h * 0.1));
    p.setFont(sub);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRectF(textLeft, h * 0.38, w - textLeft - 8, h * 0.16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Data Validation System"));
    QFont small(QStringLiteral("DejaVu Sans"));
    // The smallest font sets the least usable height: int(15 * 0.07) is 1, while a height of 14
    // gives 0.
    small.setPixelSize(int(h * 0.07));
    p.setFont(small);
    p.setPen(QColor(0x66, 0x66, 0x66));
    p.drawText(QRectF(textLeft, h * 0.56, w - textLeft - 8, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Labor exchange report and data element validation"));
    p.drawText(QRectF(textLeft, h * 0.68, w - textLeft - 8, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version 2.01"));
    p.end();
    return pm;
}

QPixmap ContactPicturePixmap(ContactPicture which, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // At size 20 the line is about 1.67 wide; below size 12 it stays at 1.
    QPen pen(kNavy, qMax(1.0, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // There is no default case, so a new ContactPicture value needs its own case here or its
    // picture stays transparent.
    switch (which) {
    case ContactPicture::Address: { // a house
        QPainterPath roof;
        roof.moveTo(s * 0.12, s * 0.5);
        roof.lineTo(s * 0.5, s * 0.14);
        roof.lineTo(s * 0.88, s * 0.5);
        p.drawPath(roof);
        // The walls start at 48%, just above the roof's ends at 50%, so no gap shows between them.
        p.drawRect(QRectF(s * 0.24, s * 0.48, s * 0.52, s * 0.4));
        break;
    }
    case ContactPicture::Phone: { // a handset
        p.setBrush(kTeal);
        p.drawRoundedRect(QRectF(s * 0.14, s * 0.3, s * 0.72, s * 0.2), s * 0.08, s * 0.08);
        p.drawRect(QRectF(s * 0.3, s * 0.5, s * 0.4, s * 0.32));
        break;
    }
    case ContactPicture::Fax: { // a sheet in a machine
        p.drawRect(QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.36));
        p.setBrush(kTeal);
        p.drawRect(QRectF(s * 0.12, s * 0.46, s * 0.76, s * 0.38));
        break;
    }
    case ContactPicture::Mail: { // an envelope
        p.drawRect(QRectF(s * 0.1, s * 0.24, s * 0.8, s * 0.52));
        QPainterPath flap;
        flap.moveTo(s * 0.1, s * 0.24);
        flap.lineTo(s * 0.5, s * 0.54);
        flap.lineTo(s * 0.9, s * 0.24);
        p.drawPath(flap);
        break;
    }
    case ContactPicture::Web: { // a globe
        p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
        // The narrower ellipse has the same centre as the outer one, 0.34 + 0.16 = 0.5, and reads
        // as a meridian.
        p.drawEllipse(QRectF(s * 0.34, s * 0.12, s * 0.32, s * 0.76));
        p.drawLine(QPointF(s * 0.12, s * 0.5), QPointF(s * 0.88, s * 0.5));
        break;
    }
    }
    p.end();
    return pm;
}

} // namespace qz
