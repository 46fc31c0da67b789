#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;

// The About box: product name, version, copyright line and the maker's link.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kWebsite = "https://www.marrowfen.example/folvane";

    // `openInNewWindow` opens an address in the user's own browser.
    TFormAbout(QWidget* owner, const std::string& aboutText, const std::string& copyrightLine,
               std::function<void(const std::string&)> openInNewWindow);

    void lblWebsiteClick();
    void lblWebsiteMouseEnter();
    void lblWebsiteMouseLeave();

    QLabel* Website() const { return lblWebsite_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblWebsite_;
    std::function<void(const std::string&)> openInNewWindow_;
};

// The year, the maker's name and the copyright text, joined by blanks.
std::string CopyrightLine(const std::string& maker, const std::string& copyright);
