// Code 39: the validity test of a CPF/CNPJ bar code value, and the symbol laid out for it at the
// resolutions printers report.
#include "FuzzInput.h"
#include "booklet/barcode/Code39.h"
#include "booklet/barcode/Code39Symbol.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzinput::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString value = fuzzinput::text(data, size);
    if (!code39::isValid(value))
        return 0;

    const QString framed = code39::symbolText(value);
    if (!framed.startsWith(u'*') || !framed.endsWith(u'*') || !code39::isValid(framed))
        std::abort();
    for (const QChar c : framed)
        if (code39::pattern(c).size() != 9)
            std::abort();

    for (const int printerDpi : {300, 600, 1200}) {
        const Code39Symbol symbol = Code39Symbol::compute(value, printerDpi, 96);
        if (symbol.text != value || symbol.textPointSize < 1 || symbol.barHeight < 5)
            std::abort();
        // Bars lie left to right inside the symbol's width and never overlap.
        int end = 0;
        for (const code39::Bar &bar : symbol.bars) {
            if (bar.x < end || bar.width <= 0)
                std::abort();
            end = bar.x + bar.width;
        }
        if (end > symbol.width)
            std::abort();
    }
    return 0;
}
