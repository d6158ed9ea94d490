// The about box: the product mark, the title lines with version and legal notice, the
// description and the fixed texts, and one OK button that is also the cancel button.
#pragma once

#include <QDialog>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace vkn {

class AboutLogo;
struct ProductInfo;

inline constexpr int kIdAboutCaption = 1000;
inline constexpr int kIdAboutVersion = 1001;
inline constexpr int kIdAboutDescription = 1002;
inline constexpr int kIdAboutVisit = 1003;
inline constexpr int kIdAboutHosts = 1004;
inline constexpr int kIdAboutWarning = 1005;

// The file description, 8 spaces, string id 1001, a space and the version; on the next line the
// legal notice.
std::string AboutTitle(const ProductInfo& product);

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* Title() const { return lblTitle_; }
  QLabel* Description() const { return lblDesc_; }
  QLabel* Visit() const { return lblVisit_; }
  QLabel* Hosts() const { return lblHosts_; }
  QLabel* Warning() const { return lblWarning_; }
  QPushButton* OkButton() const { return cmdOK_; }

 private:
  void SizeToTitle();

  AboutLogo* logo_;
  QLabel* lblTitle_;
  QLabel* lblDesc_;
  QLabel* lblVisit_;
  QLabel* lblHosts_;
  QLabel* lblWarning_;
  QFrame* line1_;
  QPushButton* cmdOK_;
};

// Command About and the control's AboutBox: the about box, modal over owner.
void ShowAboutBox(QWidget* owner);

}  // namespace vkn
