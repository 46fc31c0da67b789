#include "project/KeystorePasswords.h"

#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

TEST(KeystorePasswords, EachApplicationSignsWithItsOwnEntryElseTheFoldersPassword)
{
    KeyValueList config;
    EXPECT_EQ(KeystorePasswordFor(config, "shelf"), "");
    // The folder's first application keeps the familiar entry.
    EXPECT_EQ(KeystorePasswordKeyFor(config, "shelf", "pw-shelf"), "keystore_password");
    config.SetValue("keystore_password", "pw-shelf");
    EXPECT_EQ(KeystorePasswordKeyFor(config, "shelf", "pw-shelf"), "keystore_password");
    // Another application's key opens with another password: it gets an entry of its own.
    EXPECT_EQ(KeystorePasswordKeyFor(config, "harbour", "pw-harbour"), "keystore_password_harbour");
    config.SetValue("keystore_password_harbour", "pw-harbour");
    EXPECT_EQ(KeystorePasswordFor(config, "harbour"), "pw-harbour");
    EXPECT_EQ(KeystorePasswordFor(config, "shelf"), "pw-shelf");
    // An application with its own entry keeps using it, even for the folder's password.
    EXPECT_EQ(KeystorePasswordKeyFor(config, "harbour", "pw-shelf"), "keystore_password_harbour");
}
