/*
 * Supplies the shading colour and decides which cells of the installment list are shaded, by
 * turning a row position into a record number and testing that number for evenness.
 */
#include "installments/RowShading.h"

namespace installments {

QColor shadingColour()
{
    return QColor(223, 239, 255);
}

int listRecordNumber(int rowIndex, bool listEmpty, bool inserting)
{
    if (inserting)
        return -1;
    if (listEmpty)
        return 0;
    return rowIndex + 1;
}

bool isShadedCell(int recordNumber, bool isCurrentCell)
{
    return recordNumber % 2 == 0 && !isCurrentCell;
}

} // namespace installments
