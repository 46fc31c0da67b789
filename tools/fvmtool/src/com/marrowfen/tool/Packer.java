package com.marrowfen.tool;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * Makes a program file from a template folder for one application:
 * {@code Packer <templateDir> <appid> <output.fvm> [unpackKey]}. Prints the unpack key, which is
 * random unless given. Exit code 0 on success, as usual for a command-line tool.
 */
public final class Packer {
    private static final String KEY_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    private static final int RANDOM_KEY_LENGTH = 24;

    private Packer() {
    }

    public static void main(String[] args) {
        if (args.length < 3 || args.length > 4) {
            System.err.println("usage: Packer <templateDir> <appid> <output.fvm> [unpackKey]");
            System.exit(2);
        }
        try {
            SecureRandom random = new SecureRandom();
            String key = args.length == 4 ? args[3] : randomKey(random);
            pack(Path.of(args[0]), args[1], Path.of(args[2]), key, random);
            System.out.println(key);
        } catch (Exception e) {
            System.err.println("Packer: " + e.getMessage());
            System.exit(1);
        }
    }

    static void pack(Path template, String appId, Path output, String key, SecureRandom random)
            throws IOException, GeneralSecurityException {
        if (!isUnpackKey(key)) {
            throw new IllegalArgumentException("the unpack key must be 1 to " + ProgramFile.KEY_FIELD_SIZE
                    + " ASCII characters without blanks");
        }
        if (!ProgramFile.isAppId(appId)) {
            throw new IllegalArgumentException("\"" + appId + "\" is not an application id");
        }
        Path chapter = template.resolve(ProgramFile.PUBLIC_ENTRY);
        if (!Files.isRegularFile(chapter)) {
            throw new IllegalArgumentException("the template has no " + ProgramFile.PUBLIC_ENTRY);
        }
        byte[] publicZip = zip(template, Collections.singletonList(chapter));
        byte[] templateZip = zip(template, listTemplate(template));
        Files.write(output, ProgramFile.build(key, appId, publicZip, templateZip, random));
    }

    private static boolean isUnpackKey(String key) {
        if (key.isEmpty() || key.length() > ProgramFile.KEY_FIELD_SIZE) {
            return false;
        }
        for (char c : key.toCharArray()) {
            if (c < 0x21 || c > 0x7E) {
                return false;
            }
        }
        return true;
    }

    private static String randomKey(SecureRandom random) {
        StringBuilder key = new StringBuilder();
        for (int i = 0; i < RANDOM_KEY_LENGTH; i++) {
            key.append(KEY_ALPHABET.charAt(random.nextInt(KEY_ALPHABET.length())));
        }
        return key.toString();
    }

    /** Every file and folder below the template, sorted so that equal folders pack alike. */
    private static List<Path> listTemplate(Path template) throws IOException {
        List<Path> paths = new ArrayList<>();
        try (Stream<Path> walk = Files.walk(template)) {
            for (Path path : (Iterable<Path>) walk::iterator) {
                if (Files.isSymbolicLink(path)) {
                    throw new IllegalArgumentException("the template holds a symbolic link: " + path);
                }
                if (!path.equals(template)) {
                    paths.add(path);
                }
            }
        }
        Collections.sort(paths);
        return paths;
    }

    private static byte[] zip(Path root, List<Path> paths) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (ZipOutputStream zip = new ZipOutputStream(bytes)) {
            for (Path path : paths) {
                String name = root.relativize(path).toString().replace('\\', '/');
                boolean folder = Files.isDirectory(path, LinkOption.NOFOLLOW_LINKS);
                zip.putNextEntry(new ZipEntry(folder ? name + "/" : name));
                if (!folder) {
                    Files.copy(path, zip);
                }
                zip.closeEntry();
            }
        }
        return bytes.toByteArray();
    }
}
