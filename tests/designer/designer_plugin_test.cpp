// The Qt Designer plug-in as Designer and programs that load forms meet it: it loads, offers
// the map control with its three stored properties, makes design-time controls for Designer
// with the task menu "Session...", and a form saved with the control comes back with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUiLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>
#include <string>

#include "platform/posix_library.h"

namespace {

// The forms below spell this name out in their XML, so both have to change together.
constexpr char kClass[] = "vkn::VKNMapWidget";

// The plug-in is looked for in a folder next to the test program, independent of the current
// directory.
QString PluginFolder() {
  return QString::fromStdString(plat::PosixLibraryLoader().ProgramFolder()) + "/designer";
}

// Gives the standard configuration a name of its own, so a test can tell it from the default one.
// The function returns a value, which rules out ASSERT here: an unreadable file is reported, and
// the caller goes on with an empty text.
QString StandardConfiguration(const QString& name) {
  QFile file(QString(VKN_TEST_DATA) + "/standard.vkf");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  text.replace("Name=\"Default Configuration\"", "Name=\"" + name + "\"");
  // A form's XML keeps line feeds only.
  text.remove('\r');
  return text;
}

// A form as Designer saves it: one map control in a layout, with its three properties.
QByteArray DesignedForm(int flags, const QString& startupFile, const QString& configuration) {
  QString xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ui version=\"4.0\">\n"
      " <class>Form</class>\n"
      " <widget class=\"QWidget\" name=\"Form\">\n"
      "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>640</width>"
      "<height>480</height></rect></property>\n"
      "  <layout class=\"QVBoxLayout\" name=\"verticalLayout\">\n"
      "   <item>\n"
      "    <widget class=\"vkn::VKNMapWidget\" name=\"VKNMap1\">\n"
      "     <property name=\"Flags\"><number>%1</number></property>\n"
      "     <property name=\"StartupFile\"><string>%2</string></property>\n"
      "     <property name=\"Configuration\"><string>%3</string></property>\n"
      "    </widget>\n"
      "   </item>\n"
      "  </layout>\n"
      " </widget>\n"
      " <customwidgets>\n"
      "  <customwidget>\n"
      "   <class>vkn::VKNMapWidget</class>\n"
      "   <extends>QWidget</extends>\n"
      "   <header>ui/embed/vknmap_widget.h</header>\n"
      "  </customwidget>\n"
      " </customwidgets>\n"
      " <resources/>\n"
      " <connections/>\n"
      "</ui>\n";
  // Each arg call fills the lowest-numbered marker left in the whole text, including text put in
  // before, so the start-up path must not contain a marker such as %3. Escaping keeps the quotes
  // and angle brackets of a configuration from breaking the XML.
  return xml.arg(flags)
      .arg(startupFile.toHtmlEscaped())
      .arg(configuration.toHtmlEscaped())
      .toUtf8();
}

// Loads a form as a program would. The default plug-in paths are cleared first, so the control can
// come only from the folder under test. The form has no parent and belongs to the caller; on
// failure the result is null, which callers must check.
std::unique_ptr<QWidget> LoadForm(const QByteArray& xml) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(PluginFolder());
  QBuffer buffer;
  // The data has to be set before the buffer is opened, because QBuffer ignores setData while it
  // is open.
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> form(loader.load(&buffer));
  EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
  return form;
}

// Designer's core as far as a plug-in meets it: its extension manager.
class DesignerCore : public QDesignerFormEditorInterface {
 public:
  // The manager is a child of the core and is deleted with it, so whatever uses its extensions
  // must be gone before the core.
  DesignerCore() { setExtensionManager(new QExtensionManager(this)); }
};

class DesignerPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests can rely on the library
    // being there.
    if (!QDir(PluginFolder()).exists("vknmapplugin.so")) GTEST_SKIP() << "plug-in not built";
  }
  // Returns the plug-in's root object through Designer's interface. The object belongs to the
  // plug-in and must not be deleted by the caller. The cast gives null both for a library that did
  // not load and for one without this interface, so each test checks the result first.
  QDesignerCustomWidgetInterface* Plugin() {
    loader_.setFileName(PluginFolder() + "/vknmapplugin.so");
    QObject* instance = loader_.instance();
    EXPECT_NE(instance, nullptr) << loader_.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetInterface*>(instance);
  }

  QPluginLoader loader_;
};

TEST_F(DesignerPluginTest, OffersTheMapControlWithItsStoredProperties) {
  QDesignerCustomWidgetInterface* plugin = Plugin();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->name(), kClass);
  EXPECT_EQ(plugin->includeFile(), "ui/embed/vknmap_widget.h");
  EXPECT_FALSE(plugin->isContainer());
  EXPECT_TRUE(plugin->domXml().contains(QString("class=\"") + kClass + "\""));
  EXPECT_FALSE(plugin->icon().isNull());
  // Created without a parent, so the test owns the widget.
  std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
  ASSERT_NE(widget, nullptr);
  EXPECT_STREQ(widget->metaObject()->className(), kClass);
  for (const char* name : {"Flags", "StartupFile", "Configuration"}) {
    const int index = widget->metaObject()->indexOfProperty(name);
    // The index is -1 for a missing property; the test has to stop there, before the index is
    // used.
    ASSERT_GE(index, 0) << name;
    EXPECT_TRUE(widget->metaObject()->property(index).isWritable()) << name;
    EXPECT_TRUE(widget->metaObject()->property(index).isDesignable()) << name;
  }
}

TEST_F(DesignerPluginTest, AFormComesUpWithTheThreePropertiesAndSavesThemBack) {
  const QString startup = QString(VKN_TEST_DATA) + "/map_golden.vkm";
  const QString configuration = StandardConfiguration("Designed");
  // The value 6 sets bits 1 and 2 of Flags; the last test shows them as ticked rows 1 and 2 of the
  // session page.
  std::unique_ptr<QWidget> form = LoadForm(DesignedForm(6, startup, configuration));
  ASSERT_NE(form, nullptr);
  QWidget* map = form->findChild<QWidget*>("VKNMap1");
  ASSERT_NE(map, nullptr);
  EXPECT_STREQ(map->metaObject()->className(), kClass);
  // The form has not been shown yet, so these are the values as loaded, before the control starts.
  EXPECT_EQ(map->property("Flags").toInt(), 6);
  EXPECT_EQ(map->property("StartupFile").toString(), startup);
  EXPECT_EQ(map->property("Configuration").toString(), configuration);

  // Saved as Designer saves a form, and loaded again: the same three values.
  QFormBuilder builder;
  QBuffer saved;
  saved.open(QIODevice::WriteOnly);
  // The builder writes the properties it finds on the live widgets, so a property that does not
  // read back what was stored would be lost here.
  builder.save(&saved, form.get());
  std::unique_ptr<QWidget> again = LoadForm(saved.data());
  ASSERT_NE(again, nullptr);
  QWidget* map2 = again->findChild<QWidget*>("VKNMap1");
  ASSERT_NE(map2, nullptr);
  EXPECT_EQ(map2->property("Flags").toInt(), 6);
  EXPECT_EQ(map2->property("StartupFile").toString(), startup);
  EXPECT_EQ(map2->property("Configuration").toString(), configuration);

  // In a running program the control starts with them: the read-only map of the start-up file
  // under the designed configuration.
  form->show();
  // Handles the events that showing the form has posted, so the checks below see the control after
  // its start.
  QCoreApplication::processEvents();
  EXPECT_EQ(map->property("Flags").toInt(), 6);
  // Only the name is looked for here, while the checks before the start compare the whole text.
  EXPECT_TRUE(map->property("Configuration").toString().contains("Name=\"Designed\""));
  EXPECT_EQ(map->property("StartupFile").toString(), startup);
  form.reset();
}

TEST_F(DesignerPluginTest, DesignerGetsDesignTimeControlsWithTheSessionTaskMenu) {
  QDesignerCustomWidgetInterface* plugin = Plugin();
  ASSERT_NE(plugin, nullptr);
  // Declared before the widget and so destroyed after it, which keeps the extension manager alive
  // as long as the control.
  DesignerCore core;
  QExtensionManager* manager = core.extensionManager();
  // The plug-in has to meet the core before the widget is made: the task menu requested below
  // comes from the core's extension manager, which knows only the factories registered with it.
  plugin->initialize(&core);
  EXPECT_TRUE(plugin->isInitialized());
  std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
  widget->setProperty("Flags", 6);
  widget->setProperty("StartupFile", "/maps/start.vkm");
  widget->show();
  QCoreApplication::processEvents();

  // The result is null if no registered factory offers a task menu for this widget.
  auto* menu = qt_extension<QDesignerTaskMenuExtension*>(manager, widget.get());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->taskActions().size(), 1);
  QAction* session = menu->taskActions().front();
  EXPECT_EQ(session->text(), "Session...");
  EXPECT_EQ(menu->preferredEditAction(), session);

  // The page opens over the control; unticking "Changeable Configuration" and OK write Flags.
  bool shown = false;
  // Has to be queued before the trigger: the modal page blocks there in its own event loop, and
  // that loop runs this function. If no page opens, the flag stays false and the check after the
  // trigger fails.
  QTimer::singleShot(0, [&shown] {
    QWidget* page = QApplication::activeModalWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "ppgConfig");
    EXPECT_EQ(page->windowTitle(), "Session");
    auto* flags = page->findChild<QListWidget*>("lstFlags");
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(flags->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(page->findChild<QLineEdit*>("txtStartupFile")->text(), "/maps/start.vkm");
    // Key presses go to the list as the user's would, so the page is made active, the list gets
    // the focus and row 2 becomes current before the space bar toggles its tick.
    QApplication::setActiveWindow(page);
    flags->setFocus();
    flags->setCurrentRow(2);
    QTest::keyClick(flags, Qt::Key_Space);
    EXPECT_EQ(flags->item(2)->checkState(), Qt::Unchecked);
    shown = true;
    // The page is known only as a QWidget, so its accept slot is called by name. It closes the
    // page, and the trigger below returns.
    QMetaObject::invokeMethod(page, "accept");
  });
  session->trigger();
  EXPECT_TRUE(shown);
  // Row 2 stands for the bit of value 4, so 6 becomes 2 and the bit of row 1 is kept.
  EXPECT_EQ(widget->property("Flags").toInt(), 2);
}

}  // namespace
