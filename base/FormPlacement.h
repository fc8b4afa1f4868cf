#pragma once

#include "base/Rounding.h"

#include <QRect>
#include <QSize>
#include <QVector>

#include <optional>

namespace qz {

// Window sizes and positions of the system are given in twips; the screen has 15 of them
// to a pixel.
constexpr int kTwipsPerPixel = 15;

int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

// What CenterForm knows of a window and its surroundings, all lengths in twips.
struct CenterFormInput {
    bool mainMinimised = false; // the main window is minimised
    bool isChild = false;       // the window is a child window of the main window
    bool maximised = false;     // the window itself is maximised
    double width = 0;           // the window's width and height
    double height = 0;
    double mainInnerWidth = 0; // the main window's document area
    double mainInnerHeight = 0;
    double mainLeft = 0; // the main window's position on the screen
    double mainTop = 0;
    double screenWidth = 0;
    double screenHeight = 0;
};

struct FormPosition {
    double left = 0;
    double top = 0;
    bool operator==(const FormPosition&) const = default;
};

// Where CenterForm puts the window, or nothing when it is to stay where it is (main window
// minimised, or a maximised child). A child is centred on the main window's document area
// offset by the main window's position, and put 100 twips from the edge on a side where it
// would start before 100 or reach past the screen; any other window is centred on the
// screen.
std::optional<FormPosition> CenterFormPosition(const CenterFormInput& in);

// Rectangles of `count` child windows arranged in an area: horizontal tiling stacks them
// one above the other in full-width bands, vertical tiling sets them side by side in
// full-height columns. The last band or column takes what the division leaves over.
QVector<QRect> TileRects(const QSize& area, int count, bool horizontal);

// Rectangles of child windows cascaded in an area, in the order given (the last one ends
// on top): each keeps its size and starts `step` pixels right of and below the one before;
// a window that would then reach past the area starts the cascade again at the top left.
// An empty size stands for a maximised window, which gets three quarters of the area.
QVector<QRect> CascadeRects(const QSize& area, const QVector<QSize>& sizes, int step);

// The size the window at place `index` of a cascade takes: its own size, three quarters of
// the area for a maximised window (an empty size), at least `least` (what its title needs),
// and no larger than the room from its place (index steps right and down) to the area's
// far corner, so that a cascade of windows as tall as the area (after tiling) still steps
// down instead of starting again at the top left.
QSize CascadeSize(const QSize& area, QSize size, const QSize& least, int index, int step);

} // namespace qz
