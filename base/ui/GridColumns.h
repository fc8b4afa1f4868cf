#pragma once

class QTableView;

namespace qz {

// Sizes every column of a grid so that its header shows whole and its content as far as
// 4,500 twips: each column is as wide as its header text or the widest of its first 200
// rows, whichever is wider (content wider than the limit is cut at the limit). Column 0 is
// at least `firstColumnTwips` wide.
void SizeGridColumns(QTableView* grid, int firstColumnTwips = 0);

} // namespace qz
