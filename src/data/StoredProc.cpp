/*
 * Holds one typed value per declared parameter, found by name without regard to case, and runs the
 * procedure with all of them in declaration order. setParam converts each value when it is set, so
 * execute only has to check text lengths, then builds a statement with one placeholder per
 * parameter and passes the definitions and values to the connection.
 */
#include "data/StoredProc.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/FieldValue.h"

StoredProc::StoredProc(Connection &connection, QString procedureName, QList<FieldDef> params, QObject *parent)
    : QObject(parent), m_connection(connection), m_procedureName(std::move(procedureName)),
      m_params(std::move(params)), m_values(m_params.size())
{
}

int StoredProc::indexOf(const QString &name) const
{
    for (int i = 0; i < m_params.size(); ++i)
        if (m_params[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void StoredProc::setParam(const QString &name, const QVariant &value)
{
    const int index = indexOf(name);
    // This is a copy, so clearing its size leaves the stored definition's size in place for
    // execute to check.
    FieldDef def = m_params[index];
    // The size of a text parameter is checked when the call runs, with its own error.
    def.size = 0;
    m_values[index] = toFieldKind(def, value);
}

QVariant StoredProc::param(const QString &name) const
{
    return m_values[indexOf(name)];
}

void StoredProc::execute()
{
    for (int i = 0; i < m_params.size(); ++i) {
        const FieldDef &def = m_params[i];
        // Only text parameters with a positive size and a set value are measured; a size of 0
        // means there is no limit to check.
        if (def.kind != FieldKind::String || def.size <= 0 || !m_values[i].isValid())
            continue;
        const qsizetype length = m_values[i].toString().size();
        if (length > def.size)
            throw DatabaseError::ownError(
                DatabaseError::Layer::Phys, 345,
                QStringLiteral("Data too large for variable [%1]. Max len = [%2], actual len = [%3] "
                               "Hint: set the TFDParam.Size to a greater value")
                    .arg(def.name).arg(def.size).arg(length));
    }
    QStringList marks;
    for (int i = 0; i < m_params.size(); ++i)
        marks.append(QStringLiteral("?"));
    // With no parameters, no parenthesised list is written; with two, the statement reads "EXECUTE
    // PROCEDURE name (?, ?)".
    const QString sql = marks.isEmpty()
        ? QStringLiteral("EXECUTE PROCEDURE %1").arg(m_procedureName)
        : QStringLiteral("EXECUTE PROCEDURE %1 (%2)").arg(m_procedureName, marks.join(QStringLiteral(", ")));
    m_connection.execute(sql, m_params, m_values);
}
