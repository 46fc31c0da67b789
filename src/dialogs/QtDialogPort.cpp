#include "dialogs/QtDialogPort.h"

#include "foundation/QtText.h"
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QDialogButtonBox>
#include <QDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeView>

namespace {

// "description|*.A; *.B" becomes Qt's "description (*.A *.B)"; the dialog hides the pattern part,
// since the descriptions carry their own, and matches patterns without regard to case.
QString QtFilter(const std::string& filter)
{
    const QString text = ToQt(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return text;
    QStringList patterns;
    for (const QString& pattern : text.mid(bar + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << pattern.trimmed();
    return text.left(bar) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Qt's own file dialog opens small, with the name column cut off: open it in the detail view at a
// size where names, sizes and dates can be read, the name column taking the room that is left.
void MakeReadable(QFileDialog& dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(860, 540);
    if (auto* view = dialog.findChild<QTreeView*>()) {
        view->header()->setStretchLastSection(false);
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// A preview beside the list: the picture under the cursor, scaled down, with its size in pixels.
// Only a header is read for the size; pictures too large to show stay a line of text.
void AddPicturePreview(QFileDialog& dialog)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("PicturePreview"));
    preview->setFixedWidth(200);
    preview->setMinimumHeight(200);
    preview->setAlignment(Qt::AlignCenter);
    preview->setWordWrap(true);
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        const QSize size = reader.size();
        if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > 40'000'000) {
            preview->clear();
            return;
        }
        reader.setScaledSize(size.scaled(QSize(190, 190), Qt::KeepAspectRatio).boundedTo(size));
        const QImage picture = reader.read();
        if (picture.isNull())
            return preview->clear();
        preview->setPixmap(QPixmap::fromImage(picture));
        preview->setToolTip(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()));
    });
}

std::optional<std::string> RunFileDialog(QFileDialog& dialog)
{
    MakeReadable(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ToStd(QDir::cleanPath(dialog.selectedFiles().constFirst()));
}

void ShowBox(QWidget* owner, QMessageBox::Icon icon, const std::string& caption, const std::string& text)
{
    QMessageBox box(icon, ToQt(caption), ToQt(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}

void QtDialogPort::Information(const std::string& caption, const std::string& text)
{
    ShowBox(owner_, QMessageBox::Information, caption, text);
}

void QtDialogPort::Error(const std::string& caption, const std::string& text)
{
    ShowBox(owner_, QMessageBox::Critical, caption, text);
}

std::optional<std::string> QtDialogPort::OpenFile(const OpenFileRequest& request)
{
    // The folder is set on its own: given to the constructor, a folder that does not exist would
    // become the offered file name. The name box starts empty, so Enter never picks a stale name.
    QFileDialog dialog(owner_, ToQt(request.title));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    dialog.setNameFilter(QtFilter(request.filter));
    const QDir folder(ToQt(request.initialFolder));
    dialog.setDirectory(!request.initialFolder.empty() && folder.exists() ? folder : QDir::home());
    if (request.previewPictures)
        AddPicturePreview(dialog);
    return RunFileDialog(dialog);
}

std::optional<std::string> QtDialogPort::ChooseFolder(const std::string& title, const std::string& initialFolder)
{
    const QDir folder(ToQt(initialFolder));
    QFileDialog dialog(owner_, ToQt(title), !initialFolder.empty() && folder.exists() ? folder.absolutePath() : QDir::homePath());
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    return RunFileDialog(dialog);
}

std::optional<std::string> QtDialogPort::SaveFile(const std::string& title, const std::string& suggestedPath)
{
    QFileDialog dialog(owner_, ToQt(title));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(ToQt(suggestedPath));
    return RunFileDialog(dialog);
}

std::optional<std::string> QtDialogPort::Password(const std::string& caption, const std::string& prompt)
{
    QDialog box(owner_);
    box.setWindowTitle(ToQt(caption));
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(ToQt(prompt), &box);
    label->setWordWrap(true);
    auto* entry = new QLineEdit(&box);
    entry->setEchoMode(QLineEdit::Password);
    // A long password copied from a note is easier to check when it can be seen.
    auto* show = new QCheckBox(ToQt(showPasswordLabel_), &box);
    QObject::connect(show, &QCheckBox::toggled, entry,
                     [entry](bool shown) { entry->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(entry);
    layout->addWidget(show);
    layout->addWidget(buttons);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return ToStd(entry->text());
}

UnsavedChoice QtDialogPort::AskUnsavedChanges(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Question, ToQt(caption), ToQt(text), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    owner_);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return UnsavedChoice::Save;
    case QMessageBox::Discard: return UnsavedChoice::Discard;
    default: return UnsavedChoice::Cancel;
    }
}

bool QtDialogPort::AskYesNo(const std::string& caption, const std::string& text)
{
    return QMessageBox::question(owner_, ToQt(caption), ToQt(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
