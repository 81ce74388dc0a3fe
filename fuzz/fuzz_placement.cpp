// The preview's placement file (RBuilder.ini), which the user or another program may have left
// in any state: whatever it holds, the window ends up on a screen.
#include "FuzzInput.h"
#include "booklet/preview/PreviewPlacement.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RBuilder.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    const PreviewPlacement placement = PreviewPlacement::read(path);
    const QList<QRect> screens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    const QRect placed = pulledOntoScreens(placement.appliedTo(QRect(208, 131, 539, 317)), screens);
    if (!placed.intersects(screens[0]) && !placed.intersects(screens[1]))
        std::abort();
    return 0;
}
