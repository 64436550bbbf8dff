/*
 * Drives ChangePasswordController against a SettingsStore whose repository is scripted and records
 * each call as text. The tests check which field error a press sets and that at most one
 * updatePassword request runs at a time. They also check that the fields empty only after the
 * answer plus a 2 s wait, and that the success snack bar appears once. The last test closes the
 * page during that wait and checks that the request still ends and its message still shows.
 */
#include "universal_app_tavrinor/app/settings/change_password_controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "scripted_settings_repository.h"
#include "store_test_fixture.h"
#include "tests/support/timer_bounds.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

namespace storetest {
namespace {

using Error = ChangePasswordController::FieldError;
using settingstest::ScriptedSettingsRepository;

class ChangePasswordControllerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        NetworkRequestHandler::resetForTesting();
        // The repository is replaced before Services::from reads the locator, so the store is
        // built over the scripted one.
        repository = replace<SettingsRepository>(std::make_shared<ScriptedSettingsRepository>());
        store = std::make_unique<SettingsStore>(SettingsStore::Services::from(serviceLocator()));
        form = std::make_unique<ChangePasswordController>();
        // The controller gets a raw store pointer, so TearDown releases the form before the store.
        form->setStore(store.get());
    }
    void TearDown() override {
        form.reset();
        store.reset();
        StoreTest::TearDown();
    }

    void type(const QString &first, const QString &second) {
        form->firstField()->setText(first);
        form->secondField()->setText(second);
    }
    // Keeps only the recorded calls whose text contains "updatePassword".
    QStringList passwordCalls() const { return repository->calls.filter(QStringLiteral("updatePassword")); }

    std::shared_ptr<ScriptedSettingsRepository> repository;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ChangePasswordController> form;
};

// A mismatch outranks the password rule: "short" in the first field still yields no first-field
// error, and nothing is sent or emptied.
TEST_F(ChangePasswordControllerTest, DifferentEntriesMarkOnlyTheSecondFieldEvenWithAnInvalidFirst) {
    const struct {
        const char *first;
        const char *second;
    } cases[] = {{"Abcdefg1", "Abcdefg2"}, {"short", "Abcdefg1"}, {"Abcdefg1", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        type(QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        test::await(form->apply());
        EXPECT_EQ(form->firstError(), Error::none);
        EXPECT_EQ(form->secondError(), Error::passwordsDiffer);
        EXPECT_FALSE(form->busy());
        EXPECT_EQ(form->firstField()->text(), QString::fromUtf8(c.first)) << "nothing was sent, nothing emptied";
    }
    EXPECT_TRUE(passwordCalls().isEmpty());
}

TEST_F(ChangePasswordControllerTest, EqualEntriesTheRuleRefusesMarkOnlyTheFirstField) {
    const char *refused[] = {"Abcdef1", "Abc1.def@mail.com", "Abcd efg1", "Abcdefё1", "abcdefg1", "Abcdefgh"};
    for (const char *password : refused) {
        SCOPED_TRACE(password);
        form->secondField()->setText(QStringLiteral("something else"));
        // A mismatch is set first, so the test also shows that the next press clears the
        // second-field error.
        test::await(form->apply());  // a mismatch first: the next press clears it
        type(QString::fromUtf8(password), QString::fromUtf8(password));
        test::await(form->apply());
        EXPECT_EQ(form->firstError(), Error::invalidPassword);
        EXPECT_EQ(form->secondError(), Error::none);
        EXPECT_FALSE(form->busy());
    }
    EXPECT_TRUE(passwordCalls().isEmpty());
}

TEST_F(ChangePasswordControllerTest, AValidPasswordIsSentOnceAndTheFieldsEmptyTwoSecondsAfterTheAnswer) {
    type(QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1"));
    QElapsedTimer clock;
    clock.start();
    // apply returns an awaitable; settle lets the request and its answer through while the 2 s
    // wait is still running, so busy stays true.
    auto applying = form->apply();
    settle();
    EXPECT_TRUE(form->busy());
    EXPECT_EQ(passwordCalls(), QStringList{R"(updatePassword {"password":"Abcdefg1"})"});
    EXPECT_EQ(form->firstField()->text(), "Abcdefg1") << "kept until the answer has been shown";
    test::await(std::move(applying));
    // earliestEnd gives the lower bound the scaled 2000 ms wait must reach.
    EXPECT_GE(clock.elapsed(), test::earliestEnd(TimeScale::ms(2000)));
    EXPECT_FALSE(form->busy());
    EXPECT_TRUE(form->firstField()->text().isEmpty());
    EXPECT_TRUE(form->secondField()->text().isEmpty());
    EXPECT_EQ(form->firstError(), Error::none);
    EXPECT_EQ(form->secondError(), Error::none);
    EXPECT_EQ(passwordCalls().size(), 1);
    // One success bar with the value 3, shown after the wait.
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Password updated!", "success", 3}}));
}

// A second press, before the answer or during the 2 s after it, is no second
// submission: one request, one message, and what was typed meanwhile is
// emptied once, with the first submission's end.
TEST_F(ChangePasswordControllerTest, APressWhileOneRunsIsIgnored) {
    type(QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1"));
    // startApply starts a run without returning anything to await, so the test can press again at
    // once.
    form->startApply();
    form->startApply();  // a double click
    settle();            // answered: the 2 s wait runs
    ASSERT_TRUE(form->busy());
    EXPECT_EQ(passwordCalls().size(), 1);
    type(QStringLiteral("Other-Pass1"), QStringLiteral("Other-Pass1"));
    form->startApply();
    form->secondField()->setText(QStringLiteral("typed meanwhile"));
    form->startApply();  // and a press that would have marked the mismatch
    EXPECT_EQ(form->secondError(), Error::none);
    ASSERT_TRUE(test::waitUntil([&] { return !form->busy(); }));
    EXPECT_EQ(passwordCalls(), QStringList{R"(updatePassword {"password":"Abcdefg1"})"});
    EXPECT_TRUE(form->firstField()->text().isEmpty());
    EXPECT_TRUE(form->secondField()->text().isEmpty());
    // Even after pass(3), no late second request or message appears.
    pass(3);
    EXPECT_EQ(passwordCalls().size(), 1);
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Password updated!", "success", 3}}));

    // Once it has ended, the next press sends again.
    type(QStringLiteral("Abcdefg2"), QStringLiteral("Abcdefg2"));
    test::await(form->apply());
    EXPECT_EQ(passwordCalls().size(), 2);
}

TEST_F(ChangePasswordControllerTest, APageClosedDuringTheWaitEndsCleanAndTheAnswerIsStillShown) {
    type(QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1"));
    form->startApply();
    settle();
    ASSERT_TRUE(form->busy());
    // The controller is destroyed mid-wait. The request still completes, since the message still
    // arrives.
    form.reset();
    pass(2.5);
    EXPECT_EQ(passwordCalls().size(), 1);
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Password updated!", "success", 3}}));
}

}  // namespace
}  // namespace storetest
