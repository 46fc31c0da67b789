#include "htmlui/TMyWebBrowser.h"
#include "shell/FolvaneApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TMyWebBrowser::RegisterUrlScheme();
    FolvaneApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
