/*
 * Checks the display tree on a headless stage: how positions compose through parents, how children
 * change places, and which object the pointer finds. Each test builds its own small tree with
 * addBox, whose rectangle gives a box's place in its parent and its size; later siblings lie above
 * earlier ones. Hit tests ask the pointer for a target's name, while the last test presses and
 * releases through the driver and reads the order of events from a log.
 */
#include <gmock/gmock.h>

#include "platform/device/PointerInput.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/event/PointerEvent.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;

struct DisplayTest : testing::Test, Headless {
    std::string targetAt(double x, double y) { return runtime->pointer().targetAt({x, y}).name; }

    Stage& stage = runtime->stage();
};

TEST_F(DisplayTest, TransformsComposeThroughTheTree) {
    Sprite& outer = stage.addNew<Sprite>();
    outer.setPosition(100, 200);
    outer.setRotation(90);
    outer.setScale(2);
    Sprite& box = addBox(outer, "box", {10, 0, 30, 20});

    // The box's origin is (10, 0) in outer: scaled it is (20, 0), turned (0, 20), moved (100,
    // 220). Its far corner goes from (40, 20) through (80, 40) and (-40, 80) to (60, 280).
    EXPECT_LT((box.localToGlobal({0, 0}) - Point{100, 220}).length(), 1e-9);
    EXPECT_LT((box.globalToLocal({60, 280}) - Point{30, 20}).length(), 1e-9);
    EXPECT_EQ(box.getBounds(outer), (Rectangle{10, 0, 30, 20}));
    EXPECT_NEAR(outer.width(), 40, 1e-9);
    EXPECT_NEAR(outer.height(), 60, 1e-9);
    EXPECT_TRUE(box.hitTestObject(addBox(stage, "touching", {90, 270, 50, 50})));
    EXPECT_FALSE(box.hitTestObject(addBox(stage, "apart", {101, 270, 50, 50})));
}

TEST_F(DisplayTest, ChildrenMoveBetweenPlacesAndParents) {
    Sprite& a = addBox(stage, "a", {});
    Sprite& b = addBox(stage, "b", {});
    Sprite& c = addBox(stage, "c", {});
    stage.addChild(a);
    EXPECT_EQ(childNames(stage), "b c a");
    stage.setChildIndex(a, 1);
    EXPECT_EQ(childNames(stage), "b a c");
    b.addChild(c);
    EXPECT_EQ(childNames(stage), "b a");
    EXPECT_TRUE(stage.contains(c));

    // b now holds c, so this would close a loop. The next two calls fail because c is no longer a
    // direct child of the stage, and because two children leave only the places 0 and 1.
    EXPECT_THROW(c.addChild(b), std::invalid_argument);
    EXPECT_THROW(stage.removeChild(c), std::invalid_argument);
    EXPECT_THROW(stage.setChildIndex(a, 2), std::invalid_argument);
}

TEST_F(DisplayTest, TheTopmostInteractiveObjectTakesThePointer) {
    addBox(stage, "behind", {0, 0, 300, 300});
    Sprite& panel = addBox(stage, "panel", {0, 0, 100, 100});
    addBox(panel, "button", {0, 0, 20, 20});
    addBox<Shape>(panel, "picture", {150, 0, 20, 20});
    EXPECT_EQ(targetAt(10, 10), "button");
    // A Shape takes no pointer itself, so its parent is hit, even outside the parent's own box.
    EXPECT_EQ(targetAt(160, 10), "panel");

    panel.mouseEnabled = false;
    EXPECT_EQ(targetAt(10, 10), "button");
    EXPECT_EQ(targetAt(50, 50), "behind");

    panel.mouseEnabled = true;
    panel.mouseChildren = false;
    EXPECT_EQ(targetAt(10, 10), "panel");

    panel.setVisible(false);
    EXPECT_EQ(targetAt(10, 10), "behind");
}

TEST_F(DisplayTest, HitAreasAndMasksShapeWhatIsHit) {
    addBox(stage, "behind", {0, 0, 300, 300});
    Sprite& panel = addBox(stage, "panel", {0, 0, 100, 100});
    Sprite& area = addBox(panel, "area", {50, 50, 200, 200});
    area.setVisible(false);
    panel.hitArea = &area;
    EXPECT_EQ(targetAt(200, 200), "panel");
    // The hit area replaces the panel's own box, though it is hidden: it covers 50 to 250 both
    // ways.
    EXPECT_EQ(targetAt(10, 10), "behind");

    Shape& mask = stage.addNew<Shape>();
    mask.graphics.beginFill(0);
    mask.graphics.drawCircle(150, 150, 50);
    panel.setMask(shared(mask));
    EXPECT_EQ(targetAt(150, 190), "panel");
    EXPECT_EQ(targetAt(195, 195), "behind");
}

TEST_F(DisplayTest, ThePointerRollsPressesClicksAndLeaves) {
    std::vector<std::string> log;
    Sprite& panel = addBox(stage, "panel", {100, 100, 200, 200});
    Sprite& button = addBox(panel, "button", {10, 10, 20, 20});
    for (Sprite* object : {&panel, &button}) {
        for (const char* type : {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT, PointerEvent::CLICK}) {
            object->addEventListener(
                type, [&log, object](Event& event) { log.push_back(object->name + " " + event.type()); });
        }
    }
    stage.addEventListener(Event::POINTER_LEAVE, [&] { log.push_back("leave"); });
    panel.addEventListener(PointerEvent::DOWN, [&](PointerEvent& event) {
        EXPECT_EQ(event.targetObject(), &button);
        EXPECT_EQ(event.stageX(), 115);
        EXPECT_EQ(event.localX(), 5);
    });

    driver->tap({115, 115});
    driver->press({115, 115});
    driver->release({250, 250});
    runtime->pointer().leave();
    // The second press brings no new roll over, as the pointer had stayed on the button, and no
    // click, as it is released over the panel beside it.
    EXPECT_THAT(log, ElementsAre("panel rollOver", "button rollOver", "button click", "panel click", "button rollOut",
                                 "panel rollOut", "leave"));
}

}  // namespace
}  // namespace rt
