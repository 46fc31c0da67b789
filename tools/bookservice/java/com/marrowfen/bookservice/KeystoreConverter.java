package com.marrowfen.bookservice;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.GeneralSecurityException;
import java.security.Key;
import java.security.KeyStore;
import java.util.Collections;

/**
 * Writes the key entries of a PKCS#12 file into a new JKS keystore under the same password and
 * aliases: the store format the program files have always carried, which the service's key
 * (made outside Java, much faster than keytool) does not come in.
 */
final class KeystoreConverter {
    private KeystoreConverter() {
    }

    static void convert(Path pkcs12, Path jks, char[] password) throws IOException, GeneralSecurityException {
        KeyStore source = KeyStore.getInstance("PKCS12");
        try (InputStream in = Files.newInputStream(pkcs12)) {
            source.load(in, password);
        }
        KeyStore target = KeyStore.getInstance("JKS");
        target.load(null, password);
        for (String alias : Collections.list(source.aliases())) {
            Key key = source.getKey(alias, password);
            if (key != null)
                target.setKeyEntry(alias, key, password, source.getCertificateChain(alias));
        }
        if (target.size() == 0)
            throw new GeneralSecurityException(pkcs12 + " holds no key");
        try (OutputStream out = Files.newOutputStream(jks)) {
            target.store(out, password);
        }
    }
}
