package com.marrowfen.tool;

import java.io.EOFException;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.security.SecureRandom;
import java.util.Arrays;
import javax.crypto.AEADBadTagException;
import javax.crypto.Cipher;
import javax.crypto.Mac;
import javax.crypto.SecretKeyFactory;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.PBEKeySpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * The program file (.fvm) that carries one book app's template. Layout, integers big-endian:
 *
 * <pre>
 *  0      32  unpack key, ASCII 0x21..0x7E, padded on the right with blanks
 * 32       4  "FVM1"
 * 36       4  P, length of the public part
 * 40       P  public part: a ZIP holding only "bin/Chapter.class", readable without any key
 * 40+P     4  PBKDF2 iteration count
 * 44+P    16  salt
 * 60+P    12  AES-GCM nonce
 * 72+P    16  key check: HMAC-SHA256(master, "folvane fvm key check"), first 16 bytes
 * 88+P   ...  AES-256-GCM ciphertext of the template ZIP, then the 16-byte tag;
 *             the additional authenticated data is every byte before the ciphertext
 * </pre>
 *
 * master = PBKDF2-HMAC-SHA256(UTF-8 of appid + "/" + unpack key, salt, iterations, 32 bytes);
 * the AES key is HMAC-SHA256(master, "folvane fvm encryption key"). The key check tells a file
 * issued for another application apart from a damaged one.
 */
final class ProgramFile {
    static final int KEY_FIELD_SIZE = 32;
    static final String PUBLIC_ENTRY = "bin/Chapter.class";
    /**
     * The key that the rounds would stretch stands in bytes 0 to 31 of the same file, so stretching
     * protects nothing and only slows every build; files sealed with more rounds still open.
     */
    static final int ITERATIONS = 1;
    private static final byte[] MAGIC = "FVM1".getBytes(StandardCharsets.US_ASCII);
    private static final int HEADER_SIZE = KEY_FIELD_SIZE + 8;
    private static final int SALT_SIZE = 16;
    private static final int NONCE_SIZE = 12;
    private static final int CHECK_SIZE = 16;
    private static final int SEALED_HEADER_SIZE = 4 + SALT_SIZE + NONCE_SIZE + CHECK_SIZE;
    private static final int TAG_BITS = 128;
    private static final int MAX_ITERATIONS = 10_000_000;
    private static final int MAX_PUBLIC_SIZE = 16 << 20;
    private static final long MAX_SEALED_SIZE = 256L << 20;

    /** An application id is one plain file-name component: it names the reader app's package folder. */
    static boolean isAppId(String appId) {
        return !appId.isEmpty() && !appId.equals(".") && !appId.equals("..")
                && appId.indexOf('/') < 0 && appId.indexOf('\\') < 0 && appId.indexOf(':') < 0;
    }

    private final byte[] prefix;
    private final int publicSize;
    private final FileChannel channel;

    private ProgramFile(byte[] prefix, int publicSize, FileChannel channel) {
        this.prefix = prefix;
        this.publicSize = publicSize;
        this.channel = channel;
    }

    /** Reads the header and the public part; the caller closes the returned file. */
    static ProgramFile open(Path path) throws UnpackFailure {
        FileChannel channel = null;
        try {
            channel = FileChannel.open(path, StandardOpenOption.READ);
            ByteBuffer header = ChannelReads.readFully(channel, 0, HEADER_SIZE);
            if (!Arrays.equals(Arrays.copyOfRange(header.array(), KEY_FIELD_SIZE, KEY_FIELD_SIZE + 4), MAGIC)) {
                throw new UnpackFailure(Message.NOT_PROGRAM_FILE);
            }
            long publicSize = header.getInt(KEY_FIELD_SIZE + 4) & 0xFFFFFFFFL;
            long prefixSize = HEADER_SIZE + publicSize + SEALED_HEADER_SIZE;
            if (publicSize > MAX_PUBLIC_SIZE || prefixSize + TAG_BITS / 8 > channel.size()) {
                throw new UnpackFailure(Message.PROGRAM_PARTS_DO_NOT_FIT);
            }
            ProgramFile file = new ProgramFile(ChannelReads.readFully(channel, 0, (int) prefixSize).array(), (int) publicSize, channel);
            channel = null;
            return file;
        } catch (EOFException e) {
            throw new UnpackFailure(e, Message.PROGRAM_FILE_TOO_SHORT);
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_READ_FILE, IoMessages.reason(e));
        } finally {
            closeQuietly(channel);
        }
    }

    void close() {
        closeQuietly(channel);
    }

    /** The public part: a ZIP archive. */
    byte[] publicPart() {
        return Arrays.copyOfRange(prefix, HEADER_SIZE, HEADER_SIZE + publicSize);
    }

    /** Decrypts the template ZIP with the key made from appid + "/" + unpack key. */
    byte[] template(String appIdAndKey, String appId) throws UnpackFailure {
        ByteBuffer sealedHeader = ByteBuffer.wrap(prefix, HEADER_SIZE + publicSize, SEALED_HEADER_SIZE).slice();
        int iterations = sealedHeader.getInt(0);
        if (iterations < 1 || iterations > MAX_ITERATIONS) {
            throw new UnpackFailure(Message.BAD_ITERATION_COUNT, Integer.toUnsignedString(iterations));
        }
        byte[] salt = slice(sealedHeader, 4, SALT_SIZE);
        byte[] nonce = slice(sealedHeader, 4 + SALT_SIZE, NONCE_SIZE);
        byte[] check = slice(sealedHeader, 4 + SALT_SIZE + NONCE_SIZE, CHECK_SIZE);
        try {
            long sealedSize = channel.size() - prefix.length;
            if (sealedSize > MAX_SEALED_SIZE) {
                throw new UnpackFailure(Message.TEMPLATE_TOO_LARGE, MAX_SEALED_SIZE);
            }
            DerivedKeys keys = new DerivedKeys(appIdAndKey, salt, iterations);
            if (!MessageDigest.isEqual(check, keys.check)) {
                throw new UnpackFailure(Message.WRONG_APPLICATION, appId);
            }
            Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
            cipher.init(Cipher.DECRYPT_MODE, new SecretKeySpec(keys.encryption, "AES"), new GCMParameterSpec(TAG_BITS, nonce));
            cipher.updateAAD(prefix);
            return cipher.doFinal(ChannelReads.readFully(channel, prefix.length, (int) sealedSize).array());
        } catch (AEADBadTagException e) {
            throw new UnpackFailure(e, Message.TEMPLATE_NOT_AUTHENTIC);
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_READ_FILE, IoMessages.reason(e));
        } catch (GeneralSecurityException e) {
            throw new UnpackFailure(e, Message.CANNOT_DECRYPT, e);
        }
    }

    /** Writes a program file; the salt and the nonce are fresh for every file. */
    static byte[] build(String unpackKey, String appId, byte[] publicZip, byte[] templateZip, SecureRandom random)
            throws GeneralSecurityException {
        byte[] salt = new byte[SALT_SIZE];
        byte[] nonce = new byte[NONCE_SIZE];
        random.nextBytes(salt);
        random.nextBytes(nonce);
        DerivedKeys keys = new DerivedKeys(appId + "/" + unpackKey, salt, ITERATIONS);
        ByteBuffer prefix = ByteBuffer.allocate(HEADER_SIZE + publicZip.length + SEALED_HEADER_SIZE);
        byte[] keyField = new byte[KEY_FIELD_SIZE];
        Arrays.fill(keyField, (byte) ' ');
        byte[] key = unpackKey.getBytes(StandardCharsets.US_ASCII);
        System.arraycopy(key, 0, keyField, 0, key.length);
        prefix.put(keyField).put(MAGIC).putInt(publicZip.length).put(publicZip);
        prefix.putInt(ITERATIONS).put(salt).put(nonce).put(keys.check);
        Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
        cipher.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(keys.encryption, "AES"), new GCMParameterSpec(TAG_BITS, nonce));
        cipher.updateAAD(prefix.array());
        byte[] sealed = cipher.doFinal(templateZip);
        byte[] file = Arrays.copyOf(prefix.array(), prefix.capacity() + sealed.length);
        System.arraycopy(sealed, 0, file, prefix.capacity(), sealed.length);
        return file;
    }

    private static final class DerivedKeys {
        final byte[] encryption;
        final byte[] check;

        DerivedKeys(String password, byte[] salt, int iterations) throws GeneralSecurityException {
            PBEKeySpec spec = new PBEKeySpec(password.toCharArray(), salt, iterations, 256);
            byte[] master = SecretKeyFactory.getInstance("PBKDF2WithHmacSHA256").generateSecret(spec).getEncoded();
            spec.clearPassword();
            Mac mac = Mac.getInstance("HmacSHA256");
            mac.init(new SecretKeySpec(master, "HmacSHA256"));
            encryption = mac.doFinal("folvane fvm encryption key".getBytes(StandardCharsets.US_ASCII));
            check = Arrays.copyOf(mac.doFinal("folvane fvm key check".getBytes(StandardCharsets.US_ASCII)), CHECK_SIZE);
        }
    }

    private static byte[] slice(ByteBuffer buffer, int offset, int length) {
        byte[] bytes = new byte[length];
        buffer.get(offset, bytes);
        return bytes;
    }


    private static void closeQuietly(FileChannel channel) {
        if (channel != null) {
            try {
                channel.close();
            } catch (IOException ignored) {
                // Read-only: nothing can be lost by a failed close.
            }
        }
    }
}
