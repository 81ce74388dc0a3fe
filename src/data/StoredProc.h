#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QObject>
#include <QVariant>

class Connection;

// A call of a stored procedure with fixed, typed input parameters. A value set stays until it
// is set again; setting one never changes a parameter's type.
class StoredProc : public QObject
{
    Q_OBJECT

public:
    StoredProc(Connection &connection, QString procedureName, QList<FieldDef> params,
               QObject *parent = nullptr);

    const QString &procedureName() const { return m_procedureName; }
    // Raises an error when no parameter has that name or the value does not fit its type.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    // Runs EXECUTE PROCEDURE with the values set, committed on its own. A text longer than its
    // parameter's size is refused with error 345 before anything is sent.
    void execute();

private:
    int indexOf(const QString &name) const;

    Connection &m_connection;
    QString m_procedureName;
    QList<FieldDef> m_params;
    QList<QVariant> m_values;
};
