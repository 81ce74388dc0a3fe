// A page read back from the preview's page store, which is a file on disk that may be damaged: it
// is either refused or read whole, and a page that is read can be painted.
#include "FuzzInput.h"
#include "booklet/render/PagePainter.h"
#include "booklet/report/Page.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzinput::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<Page> page = Page::fromBinary(fuzzinput::bytes(data, size));
    if (!page)
        return 0;
    if (Page::fromBinary(page->toBinary()) != page)
        std::abort();

    // A thumbnail-sized picture keeps painting cheap; the geometry is the painter's all the same.
    QImage image(32, 45, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PagePainter().paint(painter, *page, 4.0);
    return 0;
}
