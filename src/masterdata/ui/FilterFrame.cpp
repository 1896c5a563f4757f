/*
 * Builds the list filter frame and keeps its widgets in step. It has kFilterRows rows of label,
 * column, operator, value and parenthesis toggles, with a connector combo between each row and the
 * next. Choosing a column sets the row's type, which decides the operators offered. Choosing or
 * emptying a connector shows or hides rows below it. filterState reads every row into a
 * FilterState and setFilterState writes one back. settingState_ mutes the per-widget changed
 * signals during that write, and a single changed follows at the end. Column and operator combos
 * start with an empty entry, so a column combo's index minus one is the column index.
 */
#include "masterdata/ui/FilterFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// The toggle shows its sign only while checked, so an unchecked parenthesis is blank. The sign is
// kept as a property for the lambda to read.
QToolButton* parenButton(const QString& sign, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setFixedWidth(22);
    button->setProperty("sign", sign);
    QObject::connect(button, &QToolButton::toggled, button, [button](bool on) {
        button->setText(on ? button->property("sign").toString() : QString());
    });
    return button;
}

// Matches the items added to each connector: 0 empty, 1 AND, 2 OR. Any other index, such as -1 for
// an empty combo, counts as no connector.
FilterConnector connectorOf(const QComboBox* box) {
    switch (box->currentIndex()) {
        case 1:
            return FilterConnector::And;
        case 2:
            return FilterConnector::Or;
        default:
            return FilterConnector::None;
    }
}

}  // namespace

FilterFrame::FilterFrame(const QList<FilterColumn>& columns, QWidget* parent)
    : QGroupBox(parent), columns_(columns) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);
    for (int r = 0; r < kFilterRows; ++r) {
        Row row;
        row.label = new QLabel(this);
        row.column = new QComboBox(this);
        row.column->setObjectName(QStringLiteral("comboSpalte%1").arg(r));
        row.column->setMinimumContentsLength(16);
        row.op = new QComboBox(this);
        row.op->setObjectName(QStringLiteral("comboOperator%1").arg(r));
        row.op->setMinimumContentsLength(10);
        row.value = new QLineEdit(this);
        row.value->setObjectName(QStringLiteral("txtboxWert%1").arg(r));
        row.label->setBuddy(row.column);
        // The last row gets no opening parenthesis and the first row no closing one, since nothing
        // could follow or precede them.
        row.left = r < kFilterRows - 1 ? parenButton(QStringLiteral("("), this) : nullptr;
        row.right = r > 0 ? parenButton(QStringLiteral(")"), this) : nullptr;
        // Filter rows take the even grid rows and connectors the odd rows between them. For
        // example, row 1 sits on grid row 2 and its connector on grid row 3.
        const int gridRow = r * 2;
        grid->addWidget(row.label, gridRow, 0);
        if (row.left)
            grid->addWidget(row.left, gridRow, 1);
        grid->addWidget(row.column, gridRow, 2);
        grid->addWidget(row.op, gridRow, 3);
        grid->addWidget(row.value, gridRow, 4);
        if (row.right)
            grid->addWidget(row.right, gridRow, 5);
        rows_.append(row);
        // activated fires only on a user's choice. Programmatic index changes in applyTexts and
        // setFilterState therefore never retype a row.
        connect(row.column, qOverload<int>(&QComboBox::activated), this,
                [this, r] { columnChosen(r); });
        // currentIndexChanged also fires on programmatic changes, hence the settingState_ guard.
        connect(row.op, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (!settingState_)
                emit changed();
        });
        connect(row.value, &QLineEdit::textChanged, this, [this] {
            if (!settingState_)
                emit changed();
        });
        connect(row.value, &QLineEdit::returnPressed, this, &FilterFrame::applyRequested);
        // The last row has no connector, so connectors_ holds one fewer entry than rows_ and
        // connectors_.at(r) sits below row r.
        if (r < kFilterRows - 1) {
            auto* connector = new QComboBox(this);
            connector->setObjectName(QStringLiteral("comboVerknuepfung%1").arg(r));
            connector->addItems({QString(), QStringLiteral("AND"), QStringLiteral("OR")});
            connector->setMaximumWidth(80);
            grid->addWidget(connector, gridRow + 1, 2);
            connectors_.append(connector);
            connect(connector, qOverload<int>(&QComboBox::activated), this,
                    [this, r] { connectorChosen(r); });
        }
    }
    apply_ = new QPushButton(QStringLiteral("OK"), this);
    apply_->setObjectName(QStringLiteral("cmdFilterAnwenden"));
    remove_ = new QPushButton(this);
    remove_->setObjectName(QStringLiteral("cmdFilterEntfernen"));
    QFont struck = remove_->font();
    struck.setStrikeOut(true);
    remove_->setFont(struck);
    grid->addWidget(apply_, 0, 6);
    grid->addWidget(remove_, 0, 7);
    grid->setColumnStretch(4, 1);
    connect(apply_, &QPushButton::clicked, this, &FilterFrame::applyRequested);
    connect(remove_, &QPushButton::clicked, this, &FilterFrame::removeRequested);
    // The remove button stays disabled until the list reports a filter in force through
    // setFilterActive.
    remove_->setEnabled(false);
    applyTexts();
    // Starts with only the first row and its connector visible.
    showRows(1);
}

void FilterFrame::applyTexts() {
    setTitle(GetText(Text::FilterList));
    remove_->setText(GetText(Text::Filter));
    for (int r = 0; r < kFilterRows; ++r) {
        Row& row = rows_[r];
        row.label->setText(GetText(Text::Column));
        // Remembers the choice, so refilling the combo with translated headings keeps the same
        // column. current is -1 only on the first fill, when the combo is still empty.
        const int current = row.column->currentIndex();
        // Blocks currentIndexChanged while the combo is cleared and refilled.
        QSignalBlocker block(row.column);
        row.column->clear();
        row.column->addItem(QString());
        for (const FilterColumn& c : columns_)
            row.column->addItem(GetText(c.headerText));
        row.column->setCurrentIndex(current < 0 ? 0 : current);
        // Forced, so the operator texts are rebuilt in the new language with the chosen operator
        // kept.
        setRowType(r, row.type, true);
    }
}

void FilterFrame::setRowType(int r, FilterType type, bool force) {
    Row& row = rows_[r];
    if (!force && row.type == type)
        return;
    // Read before the combo is cleared; each entry's data holds the operator's integer value.
    const FilterOperator previous = row.op->currentData().isValid()
                                        ? FilterOperator(row.op->currentData().toInt())
                                        : FilterOperator::None;
    row.type = type;
    QSignalBlocker block(row.op);
    row.op->clear();
    row.op->addItem(QString(), int(FilterOperator::None));
    for (FilterOperator op : OperatorsFor(type))
        row.op->addItem(OperatorText(op), int(op));
    // A changed type empties the operator; re-showing the same type keeps it.
    const int keep = force ? row.op->findData(int(previous)) : -1;
    row.op->setCurrentIndex(keep < 0 ? 0 : keep);
}

void FilterFrame::columnChosen(int r) {
    // The empty first entry gives -1 here, which leaves the row's type as it was.
    const int index = rows_[r].column->currentIndex() - 1;
    if (index >= 0 && index < columns_.size())
        setRowType(r, columns_.at(index).type, false);
    // changed is emitted even when the type stays, because the chosen column itself changed.
    emit changed();
}

void FilterFrame::connectorChosen(int below) {
    // Setting the connectors below to 0 by code does not fire activated, so this does not recurse.
    if (connectors_.at(below)->currentIndex() == 0) {
        // Emptying a connector empties those below it as well.
        for (int i = below; i < connectors_.size(); ++i)
            connectors_.at(i)->setCurrentIndex(0);
        // For example, emptying connector 1 also empties connector 2 and leaves rows 0 and 1
        // shown.
        showRows(below + 1);
    } else {
        // Choosing AND or OR never shrinks the frame. It shows at least the row just below, which
        // gets the focus.
        showRows(std::max(visibleRows_, below + 2));
        rows_.at(below + 1).column->setFocus();
    }
    emit changed();
}

// Hidden rows keep their column, operator and value. Only the parentheses and connectors are
// cleared elsewhere.
void FilterFrame::showRows(int count) {
    visibleRows_ = count;
    for (int r = 0; r < kFilterRows; ++r) {
        const bool visible = r < count;
        Row& row = rows_[r];
        for (QWidget* w : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.column),
                           static_cast<QWidget*>(row.op), static_cast<QWidget*>(row.value)})
            w->setVisible(visible);
        if (row.left)
            row.left->setVisible(visible);
        if (row.right)
            row.right->setVisible(visible);
        // A visible row's connector is visible too, so the connector below the last shown row lets
        // the user add the next one. For example, count 1 shows row 0 and connector 0.
        if (r < connectors_.size())
            connectors_.at(r)->setVisible(visible);
    }
}

FilterState FilterFrame::filterState() const {
    FilterState s;
    // Every row is read, visible or not. Column -1 means no column was chosen.
    for (int r = 0; r < kFilterRows; ++r) {
        const Row& row = rows_[r];
        FilterRow& out = s.rows[r];
        out.column = row.column->currentIndex() - 1;
        out.op = row.op->currentData().isValid() ? FilterOperator(row.op->currentData().toInt())
                                                 : FilterOperator::None;
        out.value = row.value->text();
        // Missing buttons (the first row's ")", the last row's "(") read as unchecked.
        out.leftParen = row.left && row.left->isChecked();
        out.rightParen = row.right && row.right->isChecked();
        out.type = row.type;
    }
    for (int i = 0; i < connectors_.size(); ++i)
        s.connectors[i] = connectorOf(connectors_.at(i));
    return s;
}

void FilterFrame::setFilterState(const FilterState& s) {
    // While this is set, the operator and value signals emit no changed.
    settingState_ = true;
    for (int r = 0; r < kFilterRows; ++r) {
        Row& row = rows_[r];
        const FilterRow& in = s.rows[r];
        // The +1 skips the empty entry; setting the index by code fires no activated, so
        // columnChosen does not run.
        row.column->setCurrentIndex(in.column + 1);
        row.type = in.type;
        // Forced, so the operator list is rebuilt for this type even if the row already had it.
        setRowType(r, in.type, true);
        const int op = row.op->findData(int(in.op));
        // An operator the type does not offer falls back to the empty entry.
        row.op->setCurrentIndex(op < 0 ? 0 : op);
        row.value->setText(in.value);
        if (row.left)
            row.left->setChecked(false);
        if (row.right)
            row.right->setChecked(false);
    }
    for (int i = 0; i < connectors_.size(); ++i) {
        const FilterConnector c = s.connectors[i];
        connectors_.at(i)->setCurrentIndex(c == FilterConnector::And  ? 1
                                           : c == FilterConnector::Or ? 2
                                                                      : 0);
    }
    settingState_ = false;
    // Runs after the flag is cleared, then one changed lets the list recompute its buttons once.
    showRows(s.usedRows());
    emit changed();
}

void FilterFrame::resetToOneRow() {
    // Column, operator and value choices are not touched here.
    for (QComboBox* c : connectors_)
        c->setCurrentIndex(0);
    for (Row& row : rows_) {
        if (row.left)
            row.left->setChecked(false);
        if (row.right)
            row.right->setChecked(false);
    }
    showRows(1);
    emit changed();
}

void FilterFrame::setFilterActive(bool active) {
    // Enabled only while the list has a filter in force.
    remove_->setEnabled(active);
}
