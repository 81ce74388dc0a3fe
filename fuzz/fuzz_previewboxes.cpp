// The preview's zoom box and page box, read when Enter is pressed in them.
#include "FuzzInput.h"
#include "booklet/preview/PreviewInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzinput::text(data, size);
    if (const std::optional<int> zoom = previewinput::zoomFromBox(text))
        if (*zoom < previewinput::kMinimumZoom || *zoom > previewinput::kMaximumZoom)
            std::abort();
    if (const std::optional<int> page = previewinput::pageFromBox(text))
        if (*page < 1)
            std::abort();
    return 0;
}
