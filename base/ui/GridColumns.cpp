#include "base/ui/GridColumns.h"

#include "base/FormPlacement.h"

#include <QHeaderView>
#include <QTableView>

namespace qz {

namespace {
// Rows measured for the width of a column, and the widest a column grows for its content.
constexpr int kMeasuredRows = 200;
constexpr int kContentLimitTwips = 4500;
} // namespace

void SizeGridColumns(QTableView* grid, int firstColumnTwips)
{
    if (!grid || !grid->model())
        return;
    QHeaderView* header = grid->horizontalHeader();
    // Column widths are measured on the first rows, not on everything the grid holds.
    header->setResizeContentsPrecision(kMeasuredRows);
    const QAbstractItemView* view = grid; // where the content measure is public
    const int limit = TwipsToPixels(kContentLimitTwips);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        int width = qMax(header->sectionSizeHint(c), qMin(view->sizeHintForColumn(c), limit));
        if (c == 0)
            width = qMax(width, TwipsToPixels(firstColumnTwips));
        header->resizeSection(c, width);
    }
}

} // namespace qz
