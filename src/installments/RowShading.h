#pragma once

#include <QColor>

// The alternate-row shading of the installment list: every second row is drawn light blue so that
// a long list of similar rows stays readable.
namespace installments {

// The colour of a shaded cell.
QColor shadingColour();

// The record number the installment list reports while positioned on the row at `rowIndex`
// (0-based) of the rows it holds: the row's 1-based position; 0 when the list is empty (the grid
// still draws one blank row); -1 for every row while a new row is being inserted.
int listRecordNumber(int rowIndex, bool listEmpty, bool inserting);

// Whether a data cell is drawn again in the shading colour: when the record number is even (so
// the blank row of an empty list is shaded, and nothing is while a row is being inserted), except
// for the grid's current cell, which is never shaded.
bool isShadedCell(int recordNumber, bool isCurrentCell);

} // namespace installments
