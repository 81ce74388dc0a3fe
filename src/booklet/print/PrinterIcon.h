#pragma once

#include <QIcon>

// The small picture before each printer in the print dialog: a printer, with a network cable
// below it for a queue that prints on another machine.
QIcon printerIcon(bool remote);
