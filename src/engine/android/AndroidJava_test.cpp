#include "engine/android/AndroidJava.h"

#include "engine/scene/Behaviour.h"
#include "engine/storage/Application.h"
#include "engine/scene/SendMessage.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class JavaReceiver : public Behaviour {
public:
    std::vector<std::string> got;
    void JavaMessage(const std::string& msg) { got.push_back(msg); }
};

class AndroidJavaTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MessageRegistry::Register<JavaReceiver>("JavaMessage", &JavaReceiver::JavaMessage);
    }
};

TEST_F(AndroidJavaTest, WindowFlagsChainReadsAndAddsFlagsAndRecordsEveryCall) {
    AndroidJavaClass player("com.unity3d.player.UnityPlayer");
    auto activity = player.GetStatic<std::shared_ptr<AndroidJavaObject>>("currentActivity");
    auto window = activity->Call<std::shared_ptr<AndroidJavaObject>>("getWindow");
    EXPECT_EQ(window->Call<std::shared_ptr<AndroidJavaObject>>("getAttributes")->Get<int>("flags"), 0);
    window->Call("addFlags", 128);
    EXPECT_EQ(window->Call<std::shared_ptr<AndroidJavaObject>>("getAttributes")->Get<int>("flags"), 128);
    EXPECT_EQ(JavaSide::WindowFlags(), 128);
    ASSERT_FALSE(JavaSide::Calls().empty());
    EXPECT_EQ(JavaSide::Calls().front().member, "currentActivity");
}

// The device's android_id: a content resolver object passed to a static call.
TEST_F(AndroidJavaTest, SecureSettingsAnswerTheAndroidIdThroughTheContentResolver) {
    SystemInfo::deviceUniqueIdentifier = "ABCDEF0123456789FFFF";
    auto activity = AndroidJavaClass("com.unity3d.player.UnityPlayer")
                        .GetStatic<std::shared_ptr<AndroidJavaObject>>("currentActivity");
    auto resolver = activity->Call<std::shared_ptr<AndroidJavaObject>>("getContentResolver");
    AndroidJavaClass secure("android.provider.Settings$Secure");
    EXPECT_EQ(secure.CallStatic<std::string>("getString", resolver, std::string("android_id")), "abcdef0123456789");
    EXPECT_THROW(secure.CallStatic<std::string>("getString", resolver, std::string("bluetooth_name")),
                 AndroidJavaException);  // null: not a string
    EXPECT_THROW(secure.CallStatic<std::string>("getString", 5, std::string("android_id")), AndroidJavaException);
    const JavaCall& call = JavaSide::Calls().back();
    EXPECT_EQ(call.member, "getString");
    EXPECT_EQ(std::get<std::string>(call.args[1]), "android_id");
}

TEST_F(AndroidJavaTest, MissingOrThrowingHandlersSurfaceAsJavaExceptions) {
    AndroidJavaClass player("com.unity3d.player.UnityPlayer");
    EXPECT_THROW(player.CallStatic("StartService"), AndroidJavaException);
    JavaSide::Register("com.example.Thing", "boom", [](AndroidJavaObject*, const std::vector<JavaArg>&) -> JavaValue {
        throw std::runtime_error("no");
    });
    AndroidJavaClass thing("com.example.Thing");
    EXPECT_THROW(thing.CallStatic("boom"), AndroidJavaException);
    JavaSide::Unregister("com.unity3d.player.UnityPlayerActivity", "getWindow");
    auto activity = player.GetStatic<std::shared_ptr<AndroidJavaObject>>("currentActivity");
    EXPECT_THROW(activity->Call<std::shared_ptr<AndroidJavaObject>>("getWindow"), AndroidJavaException);
}

TEST_F(AndroidJavaTest, MessagesToANamedObjectArriveAtTheNextUpdatePoint) {
    auto* go = GameObject::Create("Controllers");
    auto* r = go->AddComponent<JavaReceiver>();
    AndroidJavaClass player("com.unity3d.player.UnityPlayer");
    player.CallStatic("UnitySendMessage", std::string("Controllers"), std::string("JavaMessage"), std::string("hi"));
    EXPECT_TRUE(r->got.empty());
    StepFrame();
    EXPECT_EQ(r->got, std::vector<std::string>{"hi"});
    // To an object without a receiver of that name: the named-message error, frames go on.
    player.CallStatic("UnitySendMessage", std::string("Nobody"), std::string("JavaMessage"), std::string("x"));
    StepFrame();
    EXPECT_TRUE(logs().Contains("SendMessage JavaMessage has no receiver!"));
    SendMessage(go, "Unknown");
    EXPECT_TRUE(logs().Contains("SendMessage Unknown has no receiver!"));
}

}  // namespace
}  // namespace engine
