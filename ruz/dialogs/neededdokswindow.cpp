/*
 * Lists the DOKs still needed for one band or mode and gives the list out as CSV or print.
 * showList reads the database into m_list and fills the tree and the totals from it; saveCsv and
 * print use m_list and do not read again, so they give out what is on the screen. The list is read
 * once at the end of the constructor and again at each change of the choice.
 */
#include "neededdokswindow.h"

#include "data/logbooksession.h"
#include "displayformat.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "ownfiles.h"
#include "userfile.h"
#include "vocabulary.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ruz {

NeededDoksWindow::NeededDoksWindow(LogbookSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("neededDoksWindow"));
    setWindowTitle(tr("Needed DOKs"));
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    auto* caption = new QLabel(tr("&Band or mode:"), this);
    bandOrMode = new QComboBox(this);
    bandOrMode->setObjectName(QStringLiteral("bandOrMode"));
    // The shown text gets the unit, the item data stays bare: a band text of 144 would show as 144
    // MHz, while 144 goes to neededDoks and into the file name. Bands and modes share the box and
    // are both read through the data.
    for (const QString& band : bandTextsAscending())
        bandOrMode->addItem(band + QStringLiteral(" MHz"), band);
    for (const QString& mode : modes())
        bandOrMode->addItem(mode, mode);
    caption->setBuddy(bandOrMode);
    choice->addWidget(caption);
    choice->addWidget(bandOrMode);
    choice->addStretch();
    layout->addLayout(choice);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("neededList"));
    list->setAccessibleName(tr("Needed DOKs"));
    list->setHeaderLabels({QStringLiteral("DOK"), tr("Name"), tr("Call"), tr("Date")});
    list->setColumnWidth(0, 190);
    list->setColumnWidth(1, 200);
    layout->addWidget(list);
    totals = new QLabel(this);
    totals->setObjectName(QStringLiteral("totals"));
    layout->addWidget(totals);
    auto* buttons = new QHBoxLayout;
    csvButton = new QPushButton(tr("Save &CSV..."), this);
    csvButton->setObjectName(QStringLiteral("csvButton"));
    printButton = new QPushButton(tr("&Print / PDF..."), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    closeButton = new QPushButton(tr("C&lose"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : {csvButton, printButton, closeButton}) {
        // Buttons in a QDialog are auto-default, so Return in the box or the tree would press one
        // of them, for example to save a file.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Index 2 lies behind the CSV and print buttons, so the stretch pushes Close alone to the
    // right edge.
    buttons->insertStretch(2);
    layout->addLayout(buttons);
    // Connected only after the box is filled: the first addItem moves the index from -1 to 0 and
    // would have called showList before list and totals exist. The constructor therefore calls
    // showList itself below.
    connect(bandOrMode, &QComboBox::currentIndexChanged, this, &NeededDoksWindow::showList);
    connect(csvButton, &QPushButton::clicked, this, &NeededDoksWindow::saveCsv);
    connect(printButton, &QPushButton::clicked, this, &NeededDoksWindow::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(ui::scaled(QSize(640, 480), font()));  // as designed at the default font, larger with a larger one
    showList();
    bandOrMode->setFocus();
}

void NeededDoksWindow::showList()
{
    list->clear();
    // Emptied before the reading, so that a failed read, or one without a result, does not leave
    // the former choice's DOKs under the new one.
    m_list = {};
    ui::reportingDbErrors(this, [&] {
        if (auto needed = neededDoks(m_session.database(), bandOrMode->currentData().toString()))
            m_list = *needed;
    });
    for (const NeededDistrict& district : m_list.districts) {
        // The tree owns the items made with it as parent; clear() above deletes them with their
        // children at the next reading. A district with 3 DOKs worked and 5 not worked has both
        // numbers in its heading.
        auto* item = new QTreeWidgetItem(list, {tr("%1: %2 worked, %3 not worked")
                                                    .arg(district.shownName())
                                                    .arg(district.worked.size())
                                                    .arg(district.notWorked.size())});
        // Works only on an item already in a tree, which the constructor call above sees to.
        // Without it the heading would be cut at the width of the DOK column.
        item->setFirstColumnSpanned(true);
        for (const NeededDok& dok : district.worked)
            new QTreeWidgetItem(item, {dok.code, dok.name, dok.call, display::qsoDate(dok.date)});
        // There is no QSO to show here, so call and date stay blank.
        for (const NeededDok& dok : district.notWorked)
            new QTreeWidgetItem(item, {dok.code, dok.name, QString(), QString()});
    }
    // The part on retired DOKs is added only when some were left out; at 0 the line ends with the
    // DOKs not worked.
    totals->setText(tr("%1: %2 DOKs worked, not confirmed; %3 DOKs not worked")
                        .arg(m_list.caption)
                        .arg(m_list.worked)
                        .arg(m_list.notWorked)
                    + (m_list.retiredLeftOut > 0 ? QStringLiteral("; ") + m_list.retiredText() : QString()));
}

void NeededDoksWindow::saveCsv()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const QString suggested = QStringLiteral("needed-%1.csv").arg(bandOrMode->currentData().toString());
    const QString path = dialogs.chooseFile(ui::FileChoice::Save, tr("Save the needed DOKs as CSV"), suggested,
                                            tr("CSV files (*.csv)"), this);
    if (path.isEmpty())
        return;
    // One text carries the outcome of both stages: a refusal of the path means the file is not
    // opened at all, and an empty text at the end means it was saved.
    QString failure = ownFileRefusal(path, m_session.folder(), tr("CSV file"));
    if (failure.isEmpty()) {
        UserFileWriter file(path);
        // The order counts: commit is reached only when the file opened and the write did not
        // return a negative number, so a broken write is not committed.
        if (!file.open(QIODevice::WriteOnly) || file.write(m_list.csv(CsvReader::User).toUtf8()) < 0 || !file.commit())
            failure = file.failure();
    }
    if (!failure.isEmpty())
        dialogs.error(failure, this);
}

void NeededDoksWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tr("Needed DOKs %1").arg(m_list.caption));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Needed DOKs"));
    // Made once, since the preview asks for painting again when its settings change. The lambda
    // holds it by reference, which is sound because exec() returns only after the preview is
    // closed, while this function's locals still live.
    const QString text = m_list.text();
    // The print dialog of the preview also prints to a PDF file.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&text](QPrinter* device) {
        QTextDocument document;
        // Set as plain text, so that characters such as < or & in a name are printed as they
        // stand.
        document.setPlainText(text);
        document.print(device);
    });
    preview.exec();
}

}  // namespace ruz
