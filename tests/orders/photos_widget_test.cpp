/*
 * Tests the receiving desk's camera handling. The fixture creates the long-lived forms from the
 * shell and order registrations, takes the desk out of the catalogue and hands it a TestCamera
 * that first gives no frames. Helpers add a walk-in line through the entry widgets and retake a
 * line's photo by selecting it in the grid. Tests cover the black preview box and its hint, camera
 * starts on each show, the photo setting's label and refusal, and leaving out the video widget
 * when the machine has no video device. The last test covers CameraPreview making its video widget
 * only on request.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVideoWidget>

#include "orders/receiving/shouyifrm.h"
#include "orders/registerordersforms.h"
#include "platform/camera/camerapreview.h"
#include "platform/camera/photostore.h"
#include "platform/camera/systemcamera.h"
#include "platform/camera/testcamera.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "support/tempshop.h"

namespace {

// The receiving desk as created at start-up, with a test camera in place of the
// computer's first video input.
class DeskCameraTest : public ::testing::Test {
  protected:
    // Both registrations must be in the catalogue before createLongLived builds the forms.
    void SetUp() override {
        registerShellForms(catalog);
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
        desk = qobject_cast<Tshouyi*>(catalog.instance(QStringLiteral("shouyi")));
        ASSERT_NE(desk, nullptr);
        // The desk owns the camera; the raw pointer is kept so tests can switch its mode and read
        // its counters.
        auto owned = std::make_unique<TestCamera>(TestCamera::Mode::NoFrames);
        camera = owned.get();
        desk->setCamera(std::move(owned));
    }
    // The long-lived forms were created without a parent, so the fixture deletes them itself.
    void TearDown() override {
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    template <typename T>
    T* get(const char* name) {
        T* found = desk->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A walk-in line through the entry row and BitBtn2.
    void addWalkInLine() {
        // The second radio button of the group is the walk-in kind; this relies on the group's
        // child order.
        const QList<QRadioButton*> kinds =
            get<QWidget>("RzRadioGroup1")->findChildren<QRadioButton*>();
        kinds.at(1)->click();
        get<QLineEdit>("Edit10")->setText(QStringLiteral("衬衫"));
        get<QLineEdit>("Edit12")->setText(QStringLiteral("10"));
        get<QPushButton>("BitBtn2")->click();
    }
    QString photoId(int line) {
        auto* grid = get<QTableView>("AdvStringGrid1");
        // Column 14 of the grid holds the line's photo id.
        return grid->model()->index(line, 14).data().toString();
    }
    void retakeLine(int line) {
        auto* grid = get<QTableView>("AdvStringGrid1");
        // Selects a cell of the line so the retake button acts on it.
        grid->setCurrentIndex(grid->model()->index(line, 1));
        get<QPushButton>("BitBtn8")->click();
    }

    TempShop shop;
    FormCatalog catalog;
    Tshouyi* desk = nullptr;
    TestCamera* camera = nullptr;
};

TEST_F(DeskCameraTest, WithoutADeviceTheDeskWorksAndExplainsTheBlackPicture) {
    desk->show();
    auto* video = get<QWidget>("VideoWindow1");
    EXPECT_EQ(video->size(), QSize(197, 180));
    EXPECT_TRUE(video->isVisible());
    // The preview box sits in the desk's right half.
    EXPECT_GT(video->mapTo(desk, QPoint(0, 0)).x(), desk->width() / 2);  // top right
    EXPECT_EQ(video->palette().color(QPalette::Window), QColor(Qt::black));
    const QString hint = QStringLiteral(
        "请您先把摄像头正确安装到电脑上，然后再打开软件，软件需要识别摄像头，先打开软件后安装摄像头无法显示图像！");
    EXPECT_EQ(video->toolTip(), hint);

    addWalkInLine();
    const QString id = photoId(0);
    // The id is the standing fixture clock's time text, given even though no frame arrives.
    EXPECT_EQ(id, QStringLiteral("2612129300000"));
    retakeLine(0);
    // With no frames the retake keeps the id, creates no folder and shows no message.
    EXPECT_EQ(photoId(0), id);
    EXPECT_FALSE(QDir(PhotoStore(shop.paths).folder(id)).exists());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    auto* help = get<QLabel>("Label10");
    EXPECT_EQ(help->text(), QStringLiteral("拍照图像不显示？"));
    // Clicking the help label shows the same hint as the box's tooltip.
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.first().caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown.first().text, hint);
    EXPECT_EQ(shop.prompt.shown.first().icon, Prompt::Icon::Information);
}

TEST_F(DeskCameraTest, TheCameraStartsAtEveryShowAndStaysWhileTheDeskIsHidden) {
    camera->setMode(TestCamera::Mode::Immediate);
    desk->show();
    EXPECT_EQ(camera->starts(), 1);
    desk->close();
    // Hiding the desk does not stop the camera; each new show starts it again.
    desk->show();
    EXPECT_EQ(camera->starts(), 2);

    // The added line's still and a retake land in its folder.
    addWalkInLine();
    const QString id = photoId(0);
    retakeLine(0);
    // One photo taken when the line was added and one from the retake.
    EXPECT_EQ(PhotoStore(shop.paths).photos(id).size(), 2);
}

TEST_F(DeskCameraTest, TheCameraLabelFollowsTheSettingAtShowAndAtOnceOnASwitch) {
    shop.settings->setText(QStringLiteral("拍照"), QStringLiteral("否"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    auto* label = get<QLabel>("Label7");
    EXPECT_EQ(label->text(), QStringLiteral("拍照功能已关闭..."));
    // Switching the setting on updates the label at once, without showing the desk again.
    emit shop.events.cameraSwitched(true);
    EXPECT_EQ(label->text(), QStringLiteral("拍照功能已开启..."));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));

    // Photos off: no id on an added line, and the retake refuses with its message.
    addWalkInLine();
    // With photos off, an added line gets no photo id.
    EXPECT_TRUE(photoId(0).isEmpty());
    retakeLine(0);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.first().caption, QStringLiteral("提示"));
    EXPECT_EQ(camera->requests(), 0);
}

// Without a camera nothing of the video path is made: no video widget, whose OpenGL
// window would load the graphics driver, and no media backend behind the system camera.
TEST_F(DeskCameraTest, WithoutAVideoDeviceTheBlackBoxCarriesNoVideoWidget) {
    // Video devices appear as /dev/video* entries; with any present, the test cannot show the
    // no-device path.
    if (!QDir(QStringLiteral("/dev"))
             .entryList({QStringLiteral("video*")}, QDir::System | QDir::NoDotAndDotDot)
             .isEmpty())
        GTEST_SKIP() << "this computer has a video device";
    bool asked = false;
    // The factory would make the video output; hasDevice() must answer without calling it.
    SystemCamera none([&asked]() -> QObject* {
        asked = true;
        return nullptr;
    });
    EXPECT_FALSE(none.hasDevice());
    EXPECT_FALSE(asked);

    desk->show();
    auto* video = get<QWidget>("VideoWindow1");
    // Neither the box itself nor any child is a video widget.
    EXPECT_EQ(qobject_cast<QVideoWidget*>(video), nullptr);
    EXPECT_EQ(video->findChild<QVideoWidget*>(), nullptr);
    EXPECT_EQ(video->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST(CameraPreviewTest, TheVideoWidgetIsMadeAtTheFirstAskAndFillsTheBox) {
    CameraPreview preview;
    preview.setFixedSize(197, 180);
    preview.show();
    // Showing the preview alone creates no video widget.
    EXPECT_EQ(preview.findChild<QVideoWidget*>(), nullptr);
    QObject* output = preview.videoOutput();
    auto* video = qobject_cast<QVideoWidget*>(output);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->parentWidget(), &preview);
    // A second ask returns the same widget.
    EXPECT_EQ(preview.videoOutput(), output);
    // Visibility and geometry settle through the event loop, so the test waits for them.
    EXPECT_TRUE(QTest::qWaitFor([video] { return video->isVisible(); }));
    EXPECT_EQ(video->geometry(), preview.rect());
}

}  // namespace
