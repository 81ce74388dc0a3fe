#pragma once

#include <QCursor>
#include <QIcon>

// The preview's tool-button pictures and the zoom tool's pointers, drawn as vectors so that
// they are sharp at any screen scale.
enum class PreviewIcon {
    Print,
    TextSearch,
    WholePage,
    PageWidth,
    ActualSize,
    FirstPage,
    PriorPage,
    NextPage,
    LastPage,
    SinglePage,
    Continuous,
    TwoPage,
    ContinuousTwoPage,
};

QIcon previewIcon(PreviewIcon icon);
// A magnifier with a plus sign, or with a minus sign when zooming out.
QCursor zoomCursor(bool zoomIn);
