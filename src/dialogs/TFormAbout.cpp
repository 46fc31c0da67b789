/*
 * Builds a fixed-size About box from labels placed by pixel, and makes one plain label act as a
 * link. The constructor sets the dialog as event filter on that label; eventFilter then sends
 * enter, leave and left-button release to the handlers, which change the cursor or hand the
 * label's text to the callback given at construction.
 */
#include "dialogs/TFormAbout.h"

#include "foundation/QtText.h"
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QFont PixelFont(const QStringList& families, int pixels)
{
    QFont font;
    font.setFamilies(families);
    // Pixels rather than points, so the text fits the fixed pixel layout at differing font DPI
    // settings.
    font.setPixelSize(pixels);
    return font;
}

// Families are tried in order: a later one serves where the earlier ones are not installed.
const QStringList kSongTi{QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
const QStringList kSansSerif{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")};

QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->move(left, top);
    // No layout manages the label, so it takes its size from its text and font here, after both
    // are set.
    label->adjustSize();
    return label;
}

}

std::string CopyrightLine(const std::string& maker, const std::string& copyright)
{
    // The year is fixed text, not the current date: "A" and "B" give "2026 A B".
    return "2026 " + maker + " " + copyright;
}

TFormAbout::TFormAbout(QWidget* owner, const std::string& aboutText, const std::string& copyrightLine,
                       std::function<void(const std::string&)> openInNewWindow)
    : QDialog(owner), openInNewWindow_(std::move(openInNewWindow))
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(ToQt(aboutText + " Folvane"));
    setFixedSize(280, 175);
    setFont(PixelFont(kSongTi, 12));

    // Created before the labels and the button, because later siblings are stacked above earlier
    // ones and the white frame would otherwise cover them.
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(0, 0, 280, 175);
    shape->setStyleSheet(QStringLiteral("#Shape1 { background: white; border: 1px solid silver; }"));

    QLabel* name = AddLabel(this, QStringLiteral("Folvane"), 20, 16, PixelFont(kSansSerif, 23));
    name->setStyleSheet(QStringLiteral("color: rgb(96, 176, 0);"));
    AddLabel(this, QStringLiteral("Version 1.0"), 21, 44, PixelFont(kSansSerif, 12));
    AddLabel(this, ToQt(copyrightLine), 21, 85, PixelFont(kSongTi, 12));

    QFont linkFont = PixelFont(kSansSerif, 11);
    linkFont.setUnderline(true);
    lblWebsite_ = AddLabel(this, QString::fromLatin1(kWebsite), 21, 103, linkFont);
    lblWebsite_->setObjectName(QStringLiteral("lblWebsite"));
    lblWebsite_->setStyleSheet(QStringLiteral("color: blue;"));
    lblWebsite_->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(184, 130, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblWebsite_) {
        if (event->type() == QEvent::Enter)
            lblWebsiteMouseEnter();
        else if (event->type() == QEvent::Leave)
            lblWebsiteMouseLeave();
        else if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            lblWebsiteClick();
    }
    // The handlers only watch; the base class decides whether the event goes on to the label.
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::lblWebsiteClick()
{
    // Needs a non-empty callback, since calling an empty std::function throws.
    openInNewWindow_(ToStd(lblWebsite_->text()));
}

void TFormAbout::lblWebsiteMouseEnter()
{
    // Set on the dialog; the label has no cursor of its own and so shows this one.
    setCursor(Qt::PointingHandCursor);
}

void TFormAbout::lblWebsiteMouseLeave()
{
    unsetCursor();
}
