#pragma once

#include <QString>

// Where and how the program attaches. The values are fixed; QUELPO_DATABASE replaces the whole
// connection target and QUELPO_FBCLIENT the client library, for deployment and tests.
struct ConnectionSettings
{
    QString database;      // Firebird connection string: host/port:path
    QString userName;
    QString password;
    QString characterSet;
    QString clientLibrary;

    static ConnectionSettings fixed();
    // The fixed settings with the two environment overrides applied.
    static ConnectionSettings fromEnvironment();
};
