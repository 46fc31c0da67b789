#include "htmlui/TMyWebBrowser.h"
#include "app/FolvaneApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TMyWebBrowser::RegisterUrlScheme();
    FolvaneApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
