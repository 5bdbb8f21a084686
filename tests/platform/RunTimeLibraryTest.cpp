/*
 * Checks that failing to open a library or to find a function in it throws a RunTimeLibraryError
 * whose text holds the missing name, and that openedOnce remembers a success but not a failure.
 */
#include "platform/RunTimeLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text for a call that does not throw contains none of the names looked for, so a missing
// throw fails the test. An exception of another type passes through.
std::string errorOf(auto call) {
    try {
        call();
    } catch (const RunTimeLibraryError& error) {
        return error.what();
    }
    return "no error";
}

TEST(RunTimeLibrary, AMissingLibraryIsTheLoadersErrorNamingIt) {
    const std::string error = errorOf([] { openRunTimeLibrary("libpiko-nowhere.so.0"); });
    EXPECT_NE(error.find("libpiko-nowhere.so.0"), std::string::npos) << error;
}

TEST(RunTimeLibrary, FindsAFunctionInTheLibraryOrItsDependencies) {
    void* handle = openRunTimeLibrary("libm.so.6");
    const auto cosine = reinterpret_cast<double (*)(double)>(findRunTimeSymbol(handle, "cos"));
    EXPECT_EQ(cosine(0.0), 1.0);
    const std::string error =
        errorOf([handle] { findRunTimeSymbol(handle, "piko_no_such_function"); });
    EXPECT_NE(error.find("piko_no_such_function"), std::string::npos) << error;
}

TEST(RunTimeLibrary, OpenedOnceTriesAgainAfterAFailureAndKeepsTheFirstSuccess) {
    int calls = 0;
    const auto open = [&calls] {
        ++calls;
        if (calls == 1)
            throw RunTimeLibraryError("not yet");
        return calls;
    };
    EXPECT_EQ(errorOf([&open] { openedOnce<int>(open); }), "not yet");
    EXPECT_EQ(openedOnce<int>(open), 2);
    EXPECT_EQ(openedOnce<int>(open), 2);
    // The first call throws and the second returns 2; running the opener a third time would make
    // both this count and the value 3.
    EXPECT_EQ(calls, 2);
}

} // namespace
