/*
 * Supplies the program's fixed connection settings and lets two environment variables replace the
 * database target and the client library.
 */
#include "data/ConnectionSettings.h"

#include <QtGlobal>

ConnectionSettings ConnectionSettings::fixed()
{
    return {
        QStringLiteral("localhost/3050:/var/lib/quelpo/QUELPO.FDB"),
        QStringLiteral("SYSDBA"),
        QStringLiteral("tiltmoons"),
        QStringLiteral("WIN1252"),
        QStringLiteral("libfbclient.so.2"),
    };
}

ConnectionSettings ConnectionSettings::fromEnvironment()
{
    ConnectionSettings settings = fixed();
    const QString database = qEnvironmentVariable("QUELPO_DATABASE");
    // An unset or empty variable keeps the fixed value.
    if (!database.isEmpty())
        settings.database = database;
    const QString library = qEnvironmentVariable("QUELPO_FBCLIENT");
    if (!library.isEmpty())
        settings.clientLibrary = library;
    return settings;
}
