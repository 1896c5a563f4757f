/*
 * Builds the login fields for a PostgreSQL server and converts between them and a URI. setUri
 * reads a stored URI into the fields, uri rebuilds one without the password, and testConnection
 * checks it with the typed password, writing the result below. confirm ties these together for the
 * window's OK: it needs a complete URI and a database answering as wanted, then remembers the
 * password. Editing host, database, user or port clears the old result and emits changed, so the
 * window can recheck isComplete.
 */
#include "clients/ui/ServerFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DatabaseLocation.h"
#include "store/ServerLogin.h"

namespace {

// PostgreSQL's usual port, shown at first and whenever a stored URI gives no port.
constexpr int kDefaultPort = 5432;

// The TLS choices: libpq's sslmode and its text.
struct TlsChoice {
    const char* sslMode;
    int text;
};
// The item data holds the sslmode word that goes into the URI; the text number supplies what the
// user sees.
constexpr TlsChoice kTlsChoices[] = {{"require", 519}, {"prefer", 530}};

}  // namespace

ServerFields::ServerFields(QWidget* parent) : QWidget(parent) {
    // Names the control and returns a label whose buddy it is, so a shortcut in the label text
    // moves focus to the control.
    const auto field = [this](QWidget* control, const char* name, int labelText) {
        control->setObjectName(QLatin1String(name));
        auto* label = new QLabel(GetText(labelText), this);
        label->setBuddy(control);
        return label;
    };
    txtServer_ = new QLineEdit(this);
    spinPort_ = new QSpinBox(this);
    // TCP port range; 0 cannot be chosen.
    spinPort_->setRange(1, 65535);
    spinPort_->setValue(kDefaultPort);
    // A port is a number, not an amount: no group separator.
    spinPort_->setGroupSeparatorShown(false);
    txtDatenbank_ = new QLineEdit(this);
    // The user starts as DefaultServerUser() until setUri puts in the stored one.
    txtBenutzer_ = new QLineEdit(DefaultServerUser(), this);
    txtKennwort_ = new QLineEdit(this);
    txtKennwort_->setEchoMode(QLineEdit::Password);
    chkKennwortMerken_ = new QCheckBox(GetText(Text::RememberPassword), this);
    chkKennwortMerken_->setObjectName(QStringLiteral("chkKennwortMerken"));
    comboTls_ = new QComboBox(this);
    for (const TlsChoice& choice : kTlsChoices)
        comboTls_->addItem(GetText(choice.text), QString::fromLatin1(choice.sslMode));
    cmdTesten_ = new QPushButton(GetText(Text::TestConnection), this);
    cmdTesten_->setObjectName(QStringLiteral("cmdTesten"));
    lblErgebnis_ = new QLabel(this);
    lblErgebnis_->setObjectName(QStringLiteral("lblErgebnis"));
    lblErgebnis_->setWordWrap(true);
    lblErgebnis_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout;
    grid->addWidget(field(txtServer_, "txtServer", 512), 0, 0);
    grid->addWidget(txtServer_, 0, 1, 1, 3);
    grid->addWidget(field(spinPort_, "spinPort", 513), 1, 0);
    grid->addWidget(spinPort_, 1, 1);
    grid->addWidget(field(txtDatenbank_, "txtDatenbank", 514), 2, 0);
    grid->addWidget(txtDatenbank_, 2, 1, 1, 3);
    grid->addWidget(field(txtBenutzer_, "txtBenutzer", 515), 3, 0);
    grid->addWidget(txtBenutzer_, 3, 1, 1, 3);
    grid->addWidget(field(txtKennwort_, "txtKennwort", 516), 4, 0);
    grid->addWidget(txtKennwort_, 4, 1, 1, 3);
    grid->addWidget(chkKennwortMerken_, 5, 1, 1, 3);
    grid->addWidget(field(comboTls_, "comboTls", 518), 6, 0);
    grid->addWidget(comboTls_, 6, 1);
    grid->setColumnStretch(2, 1);

    auto* test = new QHBoxLayout;
    test->addWidget(cmdTesten_);
    test->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addLayout(test);
    layout->addWidget(lblErgebnis_);
    layout->addStretch();

    // The password and the remember box neither clear the result nor emit changed; the TLS choice
    // only clears the result.
    for (QLineEdit* edit : {txtServer_, txtDatenbank_, txtBenutzer_})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            lblErgebnis_->clear();
            emit changed();
        });
    connect(spinPort_, &QSpinBox::valueChanged, this, [this] {
        lblErgebnis_->clear();
        emit changed();
    });
    connect(comboTls_, &QComboBox::currentIndexChanged, this, [this] { lblErgebnis_->clear(); });
    connect(cmdTesten_, &QPushButton::clicked, this, [this] { testConnection(); });
    // Focus given to the whole widget lands in the server field.
    setFocusProxy(txtServer_);
}

void ServerFields::setUri(const QString& uri) {
    const std::optional<DatabaseLocation> server =
        DatabaseLocation::server(uri, QStringLiteral("directory"));
    if (!server)
        return;
    txtServer_->setText(server->host());
    // A port of 0 or less in the URI counts as none given, so 5432 is shown.
    spinPort_->setValue(server->port() > 0 ? server->port() : kDefaultPort);
    txtDatenbank_->setText(server->database());
    txtBenutzer_->setText(server->user());
    // Without a mode libpq prefers TLS. A mode the choices do not offer (written into the
    // setting by hand, such as verify-full) is kept as it is rather than weakened.
    const QString mode = server->sslMode().isEmpty() ? QStringLiteral("prefer") : server->sslMode();
    // Example: a stored "verify-full" is added as a third item, showing the raw word, and
    // selected, so uri() writes it back unchanged.
    if (comboTls_->findData(mode) < 0)
        comboTls_->addItem(mode, mode);
    comboTls_->setCurrentIndex(comboTls_->findData(mode));
    // The password field is filled last, from what the session holds for this server.
    txtKennwort_->setText(SessionPassword(*server));
}

QString ServerFields::uri() const {
    // Only host and database are required; an empty user still makes a URI, and the texts go to
    // serverUri untrimmed.
    if (txtServer_->text().trimmed().isEmpty() || txtDatenbank_->text().trimmed().isEmpty())
        return {};
    return DatabaseLocation::serverUri(txtServer_->text(), spinPort_->value(),
                                       txtDatenbank_->text(), txtBenutzer_->text(),
                                       comboTls_->currentData().toString());
}

ServerCheckOutcome ServerFields::testConnection() {
    ServerCheckOutcome outcome;
    {
        BusyCursor busy;
        lblErgebnis_->setText(GetText(Text::CheckingConnection));
        // repaint draws the checking text at once, since no events are processed while CheckServer
        // blocks.
        lblErgebnis_->repaint();
        outcome = CheckServer(uri(), txtKennwort_->text());
    }
    // For input that makes no server URI, such as empty fields, only the answer's own text is
    // shown, without detail.
    if (outcome.answer == ServerAnswer::NotAServerUri)
        outcome.detail.clear();
    lblErgebnis_->setText(ServerCheckText(outcome));
    // Red when no connection came about.
    lblErgebnis_->setStyleSheet(outcome.connected() ? QString()
                                                    : QStringLiteral("color: #c00000;"));
    return outcome;
}

QString ServerFields::confirm(ServerAnswer wanted, const QString& otherwise) {
    // Incomplete fields give empty at once, with no test and no message.
    if (uri().isEmpty())
        return {};
    const ServerCheckOutcome check = testConnection();
    if (check.answer != wanted) {
        // Only a database that answered the other way gets the warning; a failed connection is
        // already explained in the result line.
        if (check.connected())
            ShowMessage(otherwise, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
        return {};
    }
    // The password is written only after the database answered as wanted.
    rememberPassword();
    return uri();
}

void ServerFields::rememberPassword() {
    const std::optional<DatabaseLocation> server =
        DatabaseLocation::server(uri(), QStringLiteral("directory"));
    // Nothing is written when the box is unticked, the password is empty, or the URI names no
    // server.
    if (!chkKennwortMerken_->isChecked() || txtKennwort_->text().isEmpty() || !server)
        return;
    const PasswordFileOutcome written = RememberPassword(*server, txtKennwort_->text());
    // A failed write only warns; confirm still returns the URI afterwards.
    if (!written.written)
        ShowMessage(GetText(Text::PasswordCouldNotStored).arg(written.path) + '\n' + written.detail,
                    MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
}
