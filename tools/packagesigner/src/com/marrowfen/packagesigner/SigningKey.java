package com.marrowfen.packagesigner;

import java.io.IOException;
import java.security.GeneralSecurityException;
import java.security.Key;
import java.security.KeyStore;
import java.security.KeyStoreException;
import java.security.PrivateKey;
import java.security.cert.Certificate;
import java.security.cert.X509Certificate;
import java.util.ArrayList;
import java.util.List;

/** The private key and certificate chain stored under one alias of a keystore. */
final class SigningKey {
    final String alias;
    final PrivateKey privateKey;
    final List<X509Certificate> certificates;

    private SigningKey(String alias, PrivateKey privateKey, List<X509Certificate> certificates) {
        this.alias = alias;
        this.privateKey = privateKey;
        this.certificates = certificates;
    }

    /** The keystore and the key open with the same password, as the book service makes them. */
    static SigningKey load(java.nio.file.Path keystore, String alias, char[] password) throws IOException, GeneralSecurityException {
        KeyStore store = KeyStore.getInstance(keystore.toFile(), password);
        Key key = store.getKey(alias, password);
        if (!(key instanceof PrivateKey)) {
            throw new KeyStoreException("no private key named " + alias + " in " + keystore);
        }
        Certificate[] chain = store.getCertificateChain(alias);
        List<X509Certificate> certificates = new ArrayList<>();
        for (Certificate certificate : chain == null ? new Certificate[0] : chain) {
            if (!(certificate instanceof X509Certificate)) {
                throw new KeyStoreException("the certificate of " + alias + " is not an X.509 certificate");
            }
            certificates.add((X509Certificate) certificate);
        }
        if (certificates.isEmpty()) {
            throw new KeyStoreException("no certificate for " + alias + " in " + keystore);
        }
        return new SigningKey(alias, (PrivateKey) key, certificates);
    }
}
