#pragma once
// Takes the place of the browser in the tests: set as the URL handler of a scheme, it keeps every
// address the program asks the desktop to open.

#include <vector>

#include <QDesktopServices>
#include <QObject>
#include <QString>
#include <QUrl>

namespace qor::ui::testing {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString& scheme) : scheme_(scheme) { QDesktopServices::setUrlHandler(scheme, this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }
    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }

private:
    QString scheme_;
};

}  // namespace qor::ui::testing
