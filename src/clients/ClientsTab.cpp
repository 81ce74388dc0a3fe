/*
 * Builds the client tab's nine field boxes, their labels and a record navigator on a given page,
 * from the fixed table kBoxes, all bound to one data source.
 */
#include "clients/ClientsTab.h"

#include "dbcontrols/DBEdit.h"
#include "dbcontrols/DBNavigator.h"
#include "shell/Caption.h"

#include <QLabel>
#include <QRect>

namespace {

// One row of kBoxes: the field a box edits, the box's and the label's geometry in page pixels, and
// the label text as UTF-8.
struct BoxPlace
{
    const char *field;
    QRect box;
    QRect label;
    const char *labelText;
};

// In focus order. Label texts carry no access key: neither a click nor a key reaches a box
// through its label.
const BoxPlace kBoxes[ClientsTab::kBoxCount] = {
    {"NOME", {24, 91, 281, 21}, {24, 72, 31, 13}, "Nome:"},
    {"ID", {24, 35, 57, 21}, {24, 16, 37, 13}, "Código:"},
    {"CPF_CNPJ", {336, 91, 145, 21}, {336, 72, 52, 13}, "CPF/CNPJ:"},
    {"ENDERECO", {24, 163, 281, 21}, {24, 144, 49, 13}, "Endereço:"},
    {"NUMERO", {328, 163, 69, 21}, {328, 144, 41, 13}, "Número:"},
    {"COMPLEMENTO", {432, 163, 105, 21}, {432, 144, 69, 13}, "Complemento:"},
    {"CEP", {592, 163, 89, 21}, {592, 144, 23, 13}, "CEP:"},
    {"CIDADE", {24, 243, 177, 21}, {24, 224, 37, 13}, "Cidade:"},
    {"UF", {232, 243, 30, 21}, {232, 224, 13, 13}, "UF"},
};

} // namespace

// The tab is a child of the page, as is each control it creates, so the page deletes them all.
ClientsTab::ClientsTab(QWidget &page, DataSource &clients)
    : QObject(&page)
{
    setObjectName(QStringLiteral("ClientsTab"));
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxPlace &place = kBoxes[i];
        auto *edit = new DBEdit(clients, QString::fromLatin1(place.field), &page);
        // Names follow array order, so DBEdit1 edits NOME and DBEdit2 edits ID, and box(n) finds
        // the same control.
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        edit->setGeometry(place.box);

        // Label texts hold accented letters, so they are read as UTF-8, while field names are
        // plain Latin-1.
        auto *label = new QLabel(QString::fromUtf8(place.labelText), &page);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        placeCaption(*label, place.label);
        label->setBuddy(edit);

        // Each box is chained after the one before it, so Tab follows kBoxes order rather than
        // screen position.
        if (i > 0)
            QWidget::setTabOrder(m_edits[size_t(i - 1)], edit);
        m_edits[size_t(i)] = edit;
        m_labels[size_t(i)] = label;
    }

    m_navigator = new DBNavigator(clients, &page);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    m_navigator->setGeometry(24, 320, 570, 65);
    m_navigator->setHints({
        QStringLiteral("Primeiro Registro"),
        QStringLiteral("Registro Anterior"),
        QStringLiteral("Próximo Registro"),
        QStringLiteral("Último Registro"),
        QStringLiteral("Incluir Registro"),
        QStringLiteral("Excluir Registro"),
        QStringLiteral("Editar Registro"),
        QStringLiteral("Gravar Registro"),
        QStringLiteral("Cancela Editar"),
        QStringLiteral("Atualiza Dados"),
    });
}
