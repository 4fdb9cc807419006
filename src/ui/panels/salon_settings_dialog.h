#pragma once
// The modal dialog of the salon's requisites, offer terms, logo and work prices: it edits a copy of
// the salon profile and hands the edited copy back; it writes nothing itself.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "model/salon_profile.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace qor::ui {

/// Kopecks as text with the interface's decimal separator: two decimals only when there are
/// kopecks, no grouping and no sign ("1500", "1500,50").
QString salonMoneyText(std::int64_t kopecks);
/// The editor's text as kopecks, read as every typed number is; 0 when it is not a number.
std::int64_t salonMoneyValue(const QLineEdit* edit);
/// Why the validity text, in days, may not be saved: not a whole number, or outside 1 to 365 days;
/// empty when it may.
QString salonDaysRefusal(const QString& text);
/// Whether the price text may be saved: empty, or a finite number from 0 to 10¹³ kopecks.
bool salonMoneyAccepted(const QString& text);

/// The salon's settings dialog over a working copy of the profile.
class SalonSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SalonSettingsDialog(const model::SalonProfile& profile, QWidget* parent);
    /// The working copy with every editor's value written back.
    model::SalonProfile result() const;
    /// Lets the user choose the logo file.
    void pickLogo();
    /// Accepts when every price can be saved; otherwise marks and focuses the first one that cannot.
    void accept() override;

    /// The logo chooser (dialog, caption, filter) → path; the Qt file dialog by default.
    static std::function<QString(QWidget*, const QString&, const QString&)> chooseLogo;

    QLineEdit* validity = nullptr;
    QLineEdit* logo = nullptr;
    QLabel* logoRefusal = nullptr;  ///< why the logo last chosen was refused; hidden when it was taken
    QCheckBox* worksEnabled = nullptr;
    std::vector<QLineEdit*> prices;  ///< in the order of the WorkPrices fields
    QListWidget* ownWorks = nullptr; ///< null when the profile has no own works
    std::vector<std::pair<QLineEdit*, std::string model::SalonProfile::*>> texts;

private:
    QLineEdit* addTextField(QGridLayout* grid, int row, int column, const QString& label,
                            std::string model::SalonProfile::*field, const QString& placeholder, int span);
    QWidget* buildRequisites();
    QWidget* buildOffer();
    QWidget* buildWorkPrices();
    void buildOwnWorks(QVBoxLayout* section);
    void removeOwnWork();

    model::SalonProfile copy_;
};

}  // namespace qor::ui
