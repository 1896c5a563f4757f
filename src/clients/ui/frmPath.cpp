/*
 * Lets the user choose a folder for one of three purposes: the accounting directory, the data
 * directory, or a backup target. The folder can be typed or picked from a volume combo and a
 * folder tree over a QFileSystemModel. The constructor fills the field from startPath(), roots the
 * tree at the volume holding the nearest existing folder, and opens the tree down to the start
 * folder. The flags placingTree_ and followStart_ decide whether tree moves reach the field and
 * whether the tree keeps the start folder in view. In data-directory mode a second page takes a
 * database server instead, and confirm() prepares the folder and acts per mode.
 */
#include "clients/ui/frmPath.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "clients/Backup.h"
#include "clients/DataDirectory.h"
#include "clients/ui/BackupDialogs.h"
#include "clients/ui/CurrentClientInUse.h"
#include "clients/ui/DirectoryPreparation.h"
#include "clients/ui/ServerFields.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/SettingsStore.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DatabaseLocation.h"

namespace {

// Typing in the path field stops at this many characters.
constexpr int kMaxPathLength = 240;

struct ModeTexts {
    int caption;
    int prompt;
};

// Gives a caption text and a prompt text for each mode. The return after the switch covers a value
// outside the three enumerators and falls back to the accounting-directory texts.
ModeTexts textsOf(PathDialogMode mode) {
    switch (mode) {
        case PathDialogMode::AccountingDirectory:
            return {1312, 1313};
        case PathDialogMode::DataDirectory:
            return {1316, 1317};
        case PathDialogMode::Backup:
            return {2720, 2721};
    }
    return {1312, 1313};
}

// A typed folder may be relative; the program works from its start directory.
QString absoluteFolder(const QString& typed) {
    // Trims the text and converts native separators. Example: a start directory of "/srv/app" and
    // typed "data/../backup" give "/srv/app/backup".
    QString path = QDir::fromNativeSeparators(typed.trimmed());
    if (QDir::isRelativePath(path))
        path = QDir(state().startDirectory).filePath(path);
    return QDir::cleanPath(path);
}

// The nearest folder at or above `path` that exists, so that a path still to be created
// shows where it would go.
QString nearestExistingFolder(const QString& path) {
    QString folder = absoluteFolder(path);
    // Climbs one parent at a time until a folder exists, or until the parent equals the folder
    // itself (a root). Example: "/srv/app/new/sub" with only "/srv/app" existing gives "/srv/app".
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

bool isUnder(const QString& path, const QString& root) {
    // A root of "/" already ends in the separator, so every absolute path lies under it. Other
    // roots need an exact match or a following '/', so "/data2" is not under "/data".
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QString frmPath::startPath(PathDialogMode mode) {
    QString path;
    switch (mode) {
        case PathDialogMode::AccountingDirectory:
            // Falls back in order: the program's current accounting directory, then the stored
            // setting, then the start directory.
            path = state().accountingDirectory();
            if (path.isEmpty())
                path = GetSetting(kAppAccounting, QStringLiteral("Data files"),
                                  QStringLiteral("Location"));
            if (path.trimmed().isEmpty())
                path = state().startDirectory;
            break;
        case PathDialogMode::DataDirectory:
            // A server's data directory is no folder to start from.
            path = state().DataPath.trimmed().isEmpty() ||
                           DatabaseLocation::isServerUri(state().DataPath)
                       ? state().startDirectory
                       : state().DataPath;
            break;
        case PathDialogMode::Backup:
            path = BackupStartDirectory();
            break;
    }
    // Shown in native separators, since the result goes into the text field.
    return QDir::toNativeSeparators(path);
}

frmPath::frmPath(PathDialogMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("frmPath"));
    const ModeTexts texts = textsOf(mode);
    setWindowTitle(GetText(texts.caption));

    lblPrompt_ = new QLabel(GetText(texts.prompt), this);
    lblPrompt_->setWordWrap(true);

    txtboxPath_ = new QLineEdit(this);
    txtboxPath_->setObjectName(QStringLiteral("txtboxPath"));
    txtboxPath_->setMaxLength(kMaxPathLength);
    auto* lblPath = new QLabel(GetText(Text::Path), this);
    lblPath->setBuddy(txtboxPath_);

    comboVolume_ = new QComboBox(this);
    comboVolume_->setObjectName(QStringLiteral("comboVolume"));
    auto* lblVolume = new QLabel(GetText(Text::Drive), this);
    lblVolume->setBuddy(comboVolume_);

    directories_ = new QFileSystemModel(this);
    // Only folders and drives, without "." and ".."; read-only, so the tree cannot rename or
    // delete anything.
    directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    directories_->setReadOnly(true);
    treeDirectory_ = new QTreeView(this);
    treeDirectory_->setObjectName(QStringLiteral("treeDirectory"));
    treeDirectory_->setModel(directories_);
    // Every column after the name (size, type, date) is hidden.
    for (int column = 1; column < directories_->columnCount(); ++column)
        treeDirectory_->hideColumn(column);
    treeDirectory_->setHeaderHidden(true);
    treeDirectory_->setSortingEnabled(true);
    treeDirectory_->sortByColumn(0, Qt::AscendingOrder);
    treeDirectory_->setMinimumHeight(220);
    auto* lblDirectory = new QLabel(GetText(Text::Directory1310), this);
    lblDirectory->setBuddy(treeDirectory_);

#ifdef Q_OS_WIN
    // Mapped drive letters differ between the workstations of a network; only there must
    // the path be written as a UNC name.
    auto* note = new QLabel(GetText(Text::ImportantCaseNetworkMandatoryEnter), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #c00000;"));
#endif

    auto* buttons = new QHBoxLayout;
    // The cancel button gets its own text number; only the confirm button is kept, so its enabled
    // state can follow the input.
    cmdOK_ = AddDialogCommands(this, buttons, {.cancelText = 1314}).confirm;

    auto* fields = new QGridLayout;
    fields->addWidget(lblPath, 0, 0);
    fields->addWidget(txtboxPath_, 0, 1);
    fields->addWidget(lblVolume, 1, 0);
    fields->addWidget(comboVolume_, 1, 1);
    fields->addWidget(lblDirectory, 2, 0, Qt::AlignTop);
    fields->addWidget(treeDirectory_, 2, 1);
    fields->setRowStretch(2, 1);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt_);
    layout->addSpacing(4);
    // Only this mode creates the radio buttons, the server fields and the page stack. In the other
    // modes they stay null, which is why later code tests server_ before touching any of them. The
    // folder grid becomes page 0 with no margins, and the server fields become page 1.
    if (mode == PathDialogMode::DataDirectory) {
        // The data live in a folder or on a database server.
        optOrdner_ = new QRadioButton(GetText(Text::Folder), this);
        optOrdner_->setObjectName(QStringLiteral("optOrdner"));
        optServer_ = new QRadioButton(GetText(Text::DatabaseServer), this);
        optServer_->setObjectName(QStringLiteral("optServer"));
        auto* kinds = new QHBoxLayout;
        kinds->addWidget(optOrdner_);
        kinds->addWidget(optServer_);
        kinds->addStretch();
        auto* folderPage = new QWidget(this);
        fields->setContentsMargins(0, 0, 0, 0);
        folderPage->setLayout(fields);
        server_ = new ServerFields(this);
        pages_ = new QStackedWidget(this);
        pages_->addWidget(folderPage);
        pages_->addWidget(server_);
        layout->addLayout(kinds);
        layout->addWidget(pages_, 1);
    } else {
        layout->addLayout(fields, 1);
    }
#ifdef Q_OS_WIN
    layout->addWidget(note);
#endif
    layout->addLayout(buttons);

    connect(txtboxPath_, &QLineEdit::textChanged, this, &frmPath::pathEdited);
    connect(comboVolume_, &QComboBox::activated, this, &frmPath::volumeChosen);
    // Keyboard moves in the tree also change the current item; that path goes through
    // takeTreePath, but unlike a click it does not stop following the start folder.
    connect(treeDirectory_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    takeTreePath(directories_->filePath(current));
            });
    connect(treeDirectory_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        followStart_ = false;
        takeTreePath(directories_->filePath(index));
    });
    // The folders load and sort in the background: keep the start folder in view until the
    // user moves the tree.
    connect(directories_, &QFileSystemModel::directoryLoaded, this, &frmPath::keepStartInView);
    connect(directories_, &QAbstractItemModel::layoutChanged, this, &frmPath::keepStartInView);
    // Expansions made while placingTree_ is set come from the constructor itself, so they do not
    // stop the tree from following the start folder.
    connect(treeDirectory_, &QTreeView::expanded, this, [this] {
        if (!placingTree_)
            followStart_ = false;
    });
    connect(treeDirectory_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { followStart_ = false; });
    connect(cmdOK_, &QPushButton::clicked, this, &frmPath::confirm);
    AddHelpKey(this, HelpTopic::frmPath);

    startPath_ = startPath(mode);
    txtboxPath_->setText(startPath_);
    // The field is filled and the OK state set before the tree is placed. While placingTree_ is
    // set, takeTreePath ignores the tree, so the field keeps the start path as given.
    pathEdited();

    buildVolumes();
    // The volume is chosen by the nearest existing folder, because the start path may not exist
    // yet. The first volume is used when none holds it; with an empty list, volume stays -1 and
    // showVolume does nothing.
    int volume = volumeIndexFor(nearestExistingFolder(startPath_));
    if (volume < 0 && comboVolume_->count() > 0)
        volume = 0;
    showVolume(volume);
    // The tree lists the volume root's folders; a start folder below the root is opened.
    const QString existing = absoluteFolder(startPath_);
    const QString volumeRoot = volume >= 0 ? comboVolume_->itemData(volume).toString() : QString();
    // The tree is opened only for an existing folder that lies strictly below the volume root. The
    // loop expands each ancestor from the parent upward, stopping at the tree's root index.
    if (QFileInfo(existing).isDir() && volume >= 0 && existing != volumeRoot &&
        isUnder(existing, volumeRoot)) {
        const QModelIndex start = directories_->index(existing);
        placingTree_ = true;
        for (QModelIndex folder = start.parent();
             folder.isValid() && folder != treeDirectory_->rootIndex(); folder = folder.parent())
            treeDirectory_->expand(folder);
        treeDirectory_->setCurrentIndex(start);
        placingTree_ = false;
        followStart_ = true;
        keepStartInView();
    }

    txtboxPath_->selectAll();
    txtboxPath_->setFocus();
    if (server_) {
        const bool onServer = DatabaseLocation::isServerUri(state().DataPath);
        server_->setUri(state().DataPath);
        (onServer ? optServer_ : optOrdner_)->setChecked(true);
        connect(optOrdner_, &QRadioButton::toggled, this, &frmPath::kindChosen);
        connect(server_, &ServerFields::changed, this, &frmPath::pathEdited);
        kindChosen();
        SetTabOrder(this, {"optOrdner", "optServer", "txtboxPath", "comboVolume", "treeDirectory",
                           "txtServer", "spinPort", "txtDatenbank", "txtBenutzer", "txtKennwort",
                           "chkKennwortMerken", "comboTls", "cmdTesten", "cmdOK", "cmdCancel"});
    }
    resize(TwipsToPixels(9000), TwipsToPixels(6600));
    CentreWindow(this);
}

void frmPath::buildVolumes() {
    QList<QStorageInfo> volumes;
    // Only valid, ready volumes are kept, sorted by root path. A root that is already in the combo
    // is skipped. The item data holds the root path, which volumeIndexFor and showVolume read
    // back.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            volumes.append(volume);
    }
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    for (const QStorageInfo& volume : volumes) {
        const QString root = volume.rootPath();
        if (comboVolume_->findData(root) >= 0)
            continue;
        const QString name =
            volume.name().isEmpty() ? QString::fromLocal8Bit(volume.device()) : volume.name();
        comboVolume_->addItem(QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(root), name),
                              root);
    }
}

int frmPath::volumeIndexFor(const QString& path) const {
    // The volume with the longest root that holds the path (a folder may lie on a volume
    // mounted inside another).
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < comboVolume_->count(); ++i) {
        const QString root = comboVolume_->itemData(i).toString();
        // Example: with roots "/" and "/mnt/data", the path "/mnt/data/x" lies under both, and the
        // longer root "/mnt/data" wins.
        if (isUnder(path, root) && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    return best;
}

void frmPath::showVolume(int index) {
    // A negative index is ignored. treeVolume_ records the volume the tree shows, so volumeChosen
    // can put the combo back to it.
    if (index < 0)
        return;
    const QString root = comboVolume_->itemData(index).toString();
    directories_->setRootPath(root);
    treeDirectory_->setRootIndex(directories_->index(root));
    comboVolume_->setCurrentIndex(index);
    treeVolume_ = index;
}

void frmPath::volumeChosen(int index) {
    // Choosing the volume already shown does nothing. Any other choice stops the tree from
    // following the start folder.
    if (index == treeVolume_)
        return;
    followStart_ = false;
    const QString root = comboVolume_->itemData(index).toString();
    QStorageInfo volume(root);
    // The volume's state is read again, because it may have changed since buildVolumes. If it is
    // not ready or its root cannot be read, a message is shown and the combo returns to the shown
    // volume.
    volume.refresh();
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isReadable()) {
        ShowMessage(GetText(Text::DriveNotReady), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(Text::Error));
        comboVolume_->setCurrentIndex(treeVolume_);
        return;
    }
    showVolume(index);
}

void frmPath::keepStartInView() {
    // Connected to directoryLoaded and layoutChanged, because rows that load or sort later shift
    // the current item. It centres that item only while following is on and a current item exists.
    if (followStart_ && treeDirectory_->currentIndex().isValid())
        treeDirectory_->scrollTo(treeDirectory_->currentIndex(),
                                 QAbstractItemView::PositionAtCenter);
}

void frmPath::takeTreePath(const QString& path) {
    // Ignored while the constructor places the tree, and for an empty path.
    if (placingTree_ || path.isEmpty())
        return;
    txtboxPath_->setText(QDir::toNativeSeparators(path));
}

void frmPath::pathEdited() {
    // On the server page, OK depends on the server fields being complete; otherwise only on a
    // non-blank path. Whether the folder exists is settled later by PrepareDirectory in confirm().
    if (server_ && optServer_->isChecked())
        cmdOK_->setEnabled(server_->isComplete());
    else
        cmdOK_->setEnabled(!txtboxPath_->text().trimmed().isEmpty());
}

void frmPath::kindChosen() {
    const bool server = optServer_->isChecked();
    // Page 1 holds the server fields and page 0 the folder. The OK rule depends on the page, so
    // pathEdited is run again.
    pages_->setCurrentIndex(server ? 1 : 0);
    lblPrompt_->setText(
        GetText(server ? Text::EnterDatabaseServerHoldsData : textsOf(mode_).prompt));
    if (server)
        server_->setFocus();
    else
        txtboxPath_->setFocus();
    pathEdited();
}

void frmPath::confirmServer() {
    const QString uri =
        server_->confirm(ServerAnswer::HoldsData, GetText(Text::ServerHoldsNoDataProgram));
    // An empty URI means the server fields did not confirm, and the dialog stays open.
    if (uri.isEmpty())
        return;
    QString error;
    UserMessage notice;
    bool switched = false;
    {
        BusyCursor busy;
        switched = SwitchDataDirectory(uri, &error, &notice);
    }
    ShowMessage(notice);
    // A failed switch keeps the dialog open after its error. Only a successful switch takes the
    // current client into use and accepts.
    if (!switched) {
        ShowMessage(error, MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    TakeCurrentClientIntoUse();
    accept();
}

void frmPath::confirm() {
    if (server_ && optServer_->isChecked()) {
        confirmServer();
        return;
    }
    if (txtboxPath_->text().trimmed().isEmpty())
        return;
    // The typed path is made absolute against the start directory and passed on in native
    // separators.
    const QString path = QDir::toNativeSeparators(absoluteFolder(txtboxPath_->text()));
    const DirectoryReadiness readiness = PrepareDirectory(path);
    // If preparation is declined, the dialog stays open with the focus back in the field.
    if (readiness == DirectoryReadiness::Declined) {
        txtboxPath_->setFocus();
        return;
    }
    switch (mode_) {
        case PathDialogMode::AccountingDirectory:
            // Only this mode stores the choice in chosenPath_ for the caller; the other modes act
            // on the path themselves.
            chosenPath_ = path;
            accept();
            break;
        case PathDialogMode::DataDirectory:
            // Both outcomes close the dialog: a failed move has told the user why and left the
            // data directory as it was.
            ShowMessages(
                MoveDataDirectory(path, readiness == DirectoryReadiness::Created).messages);
            accept();
            break;
        case PathDialogMode::Backup:
            // A failed backup keeps the dialog open so that another folder can be chosen.
            if (BackupClient(path))
                accept();
            else
                txtboxPath_->setFocus();
            break;
    }
}

void frmPath::done(int result) {
    // Nothing here may leave the program working from another folder: relative file names
    // resolve against the start directory.
    if (!state().startDirectory.isEmpty())
        QDir::setCurrent(state().startDirectory);
    QDialog::done(result);
}
