#include "installments/GenerationTab.h"

#include "booklet/report/BookletReport.h"
#include "data/BookletDatabase.h"
#include "dbcontrols/DBGrid.h"
#include "dbcontrols/DBLookupComboBox.h"
#include "installments/ButtonPicture.h"
#include "installments/DatePicker.h"
#include "installments/InstallmentRules.h"
#include "installments/RowShading.h"
#include "installments/UpperCaseEdit.h"
#include "regional/ConversionError.h"
#include "regional/FloatText.h"
#include "regional/IntegerText.h"
#include "shell/Caption.h"
#include "shell/Dialogs.h"

#include <QIcon>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

struct LabelPlace
{
    const char *name;
    QRect place;
    const char *text;
};

// Plain captions: no access keys, and a click on one does nothing.
const LabelPlace kLabels[] = {
    {"Label10", {24, 21, 215, 13}, "Escolha a Pessoa para emissão das Parcelas:"},
    {"Label11", {24, 77, 98, 13}, "Descrição do Boleto:"},
    {"Label12", {24, 133, 132, 13}, "Valor Total a ser parcelado:"},
    {"Label13", {184, 133, 86, 13}, "Total de Parcelas:"},
    {"Label15", {312, 133, 92, 13}, "Data do 1º Vencto:"},
    // Only a caption over the grid: it shows no number.
    {"Label14", {24, 203, 180, 13}, "Total de parcela da pessoa escolhida:"},
};

constexpr int kListRows = 20;
constexpr QSize kPictureSize{24, 24};

QLineEdit *lineEdit(QWidget &page, const char *name, const QRect &place, const QString &text)
{
    auto *edit = new QLineEdit(text, &page);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QPushButton *button(QWidget &page, const char *name, const QRect &place, const QString &text)
{
    auto *pushButton = new QPushButton(text, &page);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setGeometry(place);
    return pushButton;
}

// The picture stands left of the caption, 4 pixels apart, the pair centred on the button, as a
// push button lays them out. It never takes the focus, so the keyboard cannot reach it.
QPushButton *pictureButton(QWidget &page, const char *name, const QRect &place, const QString &text,
                           const QString &picture)
{
    QPushButton *pictureButton = button(page, name, place, text);
    pictureButton->setFocusPolicy(Qt::NoFocus);
    pictureButton->setIconSize(kPictureSize);
    pictureButton->setIcon(QIcon(QPixmap::fromImage(installments::buttonPicture(picture))));
    return pictureButton;
}

} // namespace

QDateTime GenerationTab::firstDueDateAtStart()
{
    // A wall-clock value: no time zone's rules may move its time of day.
    return QDateTime(QDate(2017, 10, 20), QTime(6, 55, 33, 930), Qt::UTC);
}

GenerationTab::GenerationTab(QWidget &page, BookletDatabase &database, BookletReport &booklet)
    : QObject(&page), m_database(database), m_booklet(booklet)
{
    setObjectName(QStringLiteral("GenerationTab"));
    buildControls(page);
    buildLabels(page);
    setTabOrder();

    // A failure of a button's action stops it and goes to the error box here, without passing
    // through Qt's signal code.
    const auto onClick = [this](QPushButton *button, void (GenerationTab::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { runAction([&] { (this->*handler)(); }); });
    };
    onClick(m_btnGerar, &GenerationTab::btnGerarClick);
    onClick(m_btnBusca, &GenerationTab::btnBuscaClick);
    onClick(m_btnImprimeCarne, &GenerationTab::btnImprimeCarneClick);
    onClick(m_btnExcluiParcelas, &GenerationTab::btnExcluiParcelasClick);
    connect(m_grid, &DBGrid::drawColumnCell, this, &GenerationTab::DBGrid1DrawColumnCell);
}

void GenerationTab::buildControls(QWidget &page)
{
    m_lookup = new DBLookupComboBox(m_database.DSClientes(), QStringLiteral("ID"), QStringLiteral("NOME"),
                                    &page);
    m_lookup->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_lookup->setGeometry(24, 40, 393, 21);
    m_lookup->setDropDownRows(kListRows);

    m_edtValor = lineEdit(page, "edtValor", {24, 152, 132, 21}, QStringLiteral("120,00"));
    m_edtParcelas = lineEdit(page, "edtParcelas", {184, 152, 86, 21}, QStringLiteral("1"));

    m_edtDescricao = new UpperCaseEdit(&page);
    m_edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    m_edtDescricao->setGeometry(24, 96, 393, 21);

    m_picker = new DatePicker(&page);
    m_picker->setObjectName(QStringLiteral("DateTimePicker1"));
    m_picker->setGeometry(312, 152, 105, 21);
    m_picker->setDisplayFormat(m_picker->locale().dateFormat(QLocale::ShortFormat));
    m_picker->setCalendarPopup(true);
    // As early as the control goes; no upper limit short of its own last day.
    m_picker->setMinimumDate(QDate(100, 1, 1));
    m_picker->setTimeSpec(Qt::UTC);
    // The control changes only the date part of its value, whichever way a date is picked.
    m_picker->setDateTime(firstDueDateAtStart());

    m_grid = new DBGrid(m_database.DSParcelas(), &page);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setGeometry(24, 224, 809, 321);

    m_btnGerar = button(page, "btnGerar", {429, 150, 113, 25}, QStringLiteral("Gerar Parcelas"));
    m_btnBusca = button(page, "btnBusca", {432, 36, 169, 25}, QStringLiteral("Buscar Parcelas do Cliente"));
    m_btnImprimeCarne = pictureButton(page, "btnImprimeCarne", {24, 551, 153, 43},
                                      QStringLiteral("Imprime Carnê"),
                                      QStringLiteral(":/buttons/imprime-carne.png"));
    // Nothing is listed yet, so there is nothing to print.
    m_btnImprimeCarne->setEnabled(false);
    m_btnExcluiParcelas = pictureButton(page, "btnExcluiParcelas", {656, 551, 177, 43},
                                        QStringLiteral("Excluir todas as Parcelas"),
                                        QStringLiteral(":/buttons/exclui-parcelas.png"));
}

void GenerationTab::buildLabels(QWidget &page)
{
    // Each caption names the control it stands over for screen readers (without its colon);
    // nothing drawn changes.
    const QHash<QString, QWidget *> described{{QStringLiteral("Label10"), m_lookup},
                                              {QStringLiteral("Label11"), m_edtDescricao},
                                              {QStringLiteral("Label12"), m_edtValor},
                                              {QStringLiteral("Label13"), m_edtParcelas},
                                              {QStringLiteral("Label15"), m_picker},
                                              {QStringLiteral("Label14"), m_grid}};
    for (const LabelPlace &place : kLabels) {
        auto *label = new QLabel(QString::fromUtf8(place.text), &page);
        label->setObjectName(QLatin1String(place.name));
        label->setTextFormat(Qt::PlainText);
        if (QWidget *control = described.value(label->objectName())) {
            QString name = label->text();
            if (name.endsWith(u':'))
                name.chop(1);
            control->setAccessibleName(name);
        }
        placeCaption(*label, place.place);
    }
}

void GenerationTab::setTabOrder()
{
    // The order in which Tab moves the focus, which is not the order the controls stand in.
    QWidget *const order[] = {m_lookup, m_edtValor, m_edtParcelas, m_btnGerar,
                              m_edtDescricao, m_grid, m_btnBusca, m_picker};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

qint32 GenerationTab::selectedClient() const
{
    const QVariant key = m_lookup->keyValue();
    bool whole = false;
    const int client = key.toInt(&whole);
    if (key.isNull() || !whole)
        throw ConversionError(QStringLiteral("Could not convert variant of type (%1) into type (Integer)")
                                  .arg(key.isNull() ? QStringLiteral("Null") : QString::fromLatin1(key.typeName())));
    return client;
}

void GenerationTab::TabSheet1Show()
{
    m_lookup->setKeyValue(1);
}

void GenerationTab::btnGerarClick()
{
    // The count read here alone decides how many installments are stored; none for 0 or less.
    const qint32 count = regional::readInteger(m_edtParcelas->text());
    StoredProc &call = m_database.fdGeraParcelas();
    for (qint32 number = 1; number <= count; ++number) {
        // Every input is read again on each pass, in the order the parameters are set, so that a
        // text that cannot be read fails before its pass stores anything.
        call.setParam(QStringLiteral("IDCLIENTE"), selectedClient());
        const long double total = regional::readFloat(m_edtValor->text(), m_edtValor->locale().decimalPoint());
        const qint32 divisor = regional::readInteger(m_edtParcelas->text());
        call.setParam(QStringLiteral("VALOR"), QVariant::fromValue(installments::installmentValue(total, divisor)));
        call.setParam(QStringLiteral("DATA"), installments::installmentDueDate(m_picker->date(), number));
        call.setParam(QStringLiteral("NPARCELAS"), number);
        call.setParam(QStringLiteral("DESCRICAO"), installments::installmentDescription(
                                                       m_edtDescricao->text(), number, m_edtParcelas->text()));
        // Committed on its own: a later failure leaves this installment stored.
        call.execute();
    }
    showInformation(QStringLiteral("Parcelas geradas e gravadas com sucesso !!!"));
    btnBuscaClick();
}

void GenerationTab::btnBuscaClick()
{
    DataSet &list = m_database.queryParcelas();
    // A change still pending in the grid is dropped, not written.
    list.close();
    list.setParam(QStringLiteral("IDCLIENTE"), selectedClient());
    list.open();
    m_btnImprimeCarne->setEnabled(list.recordCount() >= 1);
}

void GenerationTab::btnExcluiParcelasClick()
{
    StoredProc &call = m_database.fdExclui();
    call.setParam(QStringLiteral("X"), selectedClient());
    call.execute();
    showInformation(QStringLiteral("Parcelas excluídas com sucesso !!!"));
    btnBuscaClick();
}

void GenerationTab::btnImprimeCarneClick()
{
    m_booklet.print();
}

void GenerationTab::DBGrid1DrawColumnCell(QPainter *painter, const QRect &rect, int row, int column,
                                          bool isCurrentCell)
{
    const DataSet &list = m_database.queryParcelas();
    const int recordNumber =
        installments::listRecordNumber(row, list.isEmpty(), list.state() == DataSet::State::Insert);
    if (installments::isShadedCell(recordNumber, isCurrentCell))
        m_grid->defaultDrawColumnCell(painter, rect, row, column, installments::shadingColour());
}
