package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.KeyStore;
import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.function.UnaryOperator;

/** The program file: packing, command U1 without the key, command U3 only with the right one. */
final class ProgramFileTests {
    private ProgramFileTests() {
    }

    /** The template's files as U3 must leave them, apart from the two files it customises. */
    private static Map<String, String> unchangedTemplateFiles(Path template) throws Exception {
        Map<String, String> files = Fixture.files(template);
        files.remove("res/values/strings.xml");
        files.remove("res/values-zh-rCN/strings.xml");
        files.remove(Templates.PACKAGE_FOLDER + "/config.ini");
        return files;
    }

    private static void addFailure(TestCases cases, String name, String mode, String appIdAndKey,
            UnaryOperator<byte[]> damage, String... fragments) {
        cases.add(name, work -> {
            Path program = work.resolve("project/p.fvm");
            Files.createDirectories(program.getParent());
            String key = Templates.pack(Templates.template(work, true), program);
            Files.write(program, damage.apply(Files.readAllBytes(program)));
            Path dest = work.resolve("stage");
            ToolRun run = mode.equals("-UZ1")
                    ? Fixture.unzip(work, "-UZ1", program.toString(), dest.toString(), "UTF-8", "Chapter.class")
                    : Fixture.unzip(work, "-UZ", program.toString(), dest.toString(), "UTF-8", appIdAndKey.replace("KEY", key), "GBK", "Name");
            Fixture.expectFailure(run, fragments);
            check(Fixture.files(dest).isEmpty(), "something was unpacked: " + Fixture.files(dest).keySet());
        });
    }

    private static byte[] flipAt(byte[] file, int offset) {
        byte[] damaged = file.clone();
        int at = offset < 0 ? file.length + offset : offset;
        damaged[at] ^= 0x01;
        return damaged;
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        cases.add("packer writes the key header and a random key", work -> {
            Path program = work.resolve("p.fvm");
            String key = Templates.pack(Templates.template(work, true), program);
            check(key.matches("[A-Za-z0-9]{24}"), "random key " + key);
            byte[] header = Arrays.copyOf(Files.readAllBytes(program), 36);
            String expected = String.format("%-32s", key) + "FVM1";
            check(new String(header, StandardCharsets.US_ASCII).equals(expected), "header " + new String(header, StandardCharsets.US_ASCII));
            String given = Templates.pack(Templates.template(work, true), program, "My-Key_1");
            check(given.equals("My-Key_1"), "given key printed as " + given);
        });
        cases.add("packer seals with one round: the key stands in the file's own header", work -> {
            Path program = work.resolve("p.fvm");
            Templates.pack(Templates.template(work, true), program);
            ByteBuffer file = ByteBuffer.wrap(Files.readAllBytes(program));
            int rounds = file.getInt(40 + file.getInt(36));
            check(rounds == 1, "sealed with " + rounds + " rounds");
        });
        cases.add("U3 opens a file that an earlier packer sealed with 600,000 rounds", work -> {
            Path template = Templates.template(work, true);
            Path dest = work.resolve("stage");
            Fixture.expectSuccess(Templates.unpackTemplate(work, Fixture.fixtures.resolve("sealed-with-600000-rounds.fvm"),
                    dest, "K3y-600k", "GBK", "My Book"));
            Map<String, String> expected = unchangedTemplateFiles(template);
            Map<String, String> actual = Fixture.files(dest);
            actual.keySet().retainAll(expected.keySet());
            check(actual.equals(expected), "unpacked template differs: " + actual.keySet());
        });
        cases.add("-KS opens the template's keystore only with the password it is given", work -> {
            Path keystore = work.resolve("mffvm.keystore");
            KeyStore store = KeyStore.getInstance("JKS");
            store.load(null, null);
            try (OutputStream out = Files.newOutputStream(keystore)) {
                store.store(out, "right one".toCharArray());
            }
            Map<String, String[]> runs = new LinkedHashMap<>();
            runs.put("right one", new String[] {"1", ""});
            runs.put("wrong one", new String[] {"0", "password was incorrect"});
            runs.put(null, new String[] {"0", "FOLVANE_KEYSTORE_PASSWORD"});
            for (Map.Entry<String, String[]> run : runs.entrySet()) {
                Map<String, String> environment = run.getKey() == null ? Map.of() : Map.of("FOLVANE_KEYSTORE_PASSWORD", run.getKey());
                ToolRun check = Fixture.unzipWith(work, Collections.emptyList(), environment, "-KS", keystore.toString());
                check(check.exitCode == Integer.parseInt(run.getValue()[0]) && check.output.contains(run.getValue()[1]),
                        "with password " + run.getKey() + ": " + check);
                check(check.errorLog == null, "the check wrote error.log: " + check);
            }
        });
        cases.add("packer refuses a template without bin/Chapter.class", work -> {
            Path template = Templates.template(work, true);
            Files.delete(template.resolve("bin/Chapter.class"));
            ToolRun run = ToolRun.run(Fixture.packerJar, Collections.emptyList(), ToolRun.PACKER,
                    template.toString(), Templates.APP_ID, work.resolve("p.fvm").toString());
            check(run.exitCode != 0 && run.output.contains("Chapter.class"), "packer: " + run);
        });
        cases.add("U1 unpacks bin/Chapter.class alone, without the key", work -> {
            Path template = Templates.template(work, true);
            Path program = work.resolve("p.fvm");
            Templates.pack(template, program);
            Path dest = work.resolve("tmp/mffvmtool123");
            Fixture.expectSuccess(Fixture.unzip(work, "-UZ1", program.toString(), dest.toString(), "UTF-8", "Chapter.class"));
            Fixture.checkFiles(dest, Map.of("bin/Chapter.class", Fixture.files(template).get("bin/Chapter.class")));
        });
        cases.add("U3 unpacks the whole template beside the books of earlier U2 runs", work -> {
            Path template = Templates.template(work, true);
            Path program = work.resolve("p.fvm");
            String key = Templates.pack(template, program, "K3y!");
            Path dest = work.resolve("stage");
            Path book = Fixture.write(work.resolve("book.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("text.txt", "book")));
            Fixture.expectSuccess(Fixture.unzip(work, "-UZ", book.toString(), dest.resolve(Templates.PACKAGE_FOLDER + "/book1").toString(), "UTF-8"));
            Fixture.expectSuccess(Templates.unpackTemplate(work, program, dest, key, "GBK", "My Book"));
            Map<String, String> expected = unchangedTemplateFiles(template);
            expected.put(Templates.PACKAGE_FOLDER + "/book1/text.txt", "book");
            Map<String, String> actual = Fixture.files(dest);
            actual.keySet().retainAll(expected.keySet());
            check(actual.equals(expected), "unpacked template differs: " + actual.keySet());
            check(Fixture.files(dest).size() == expected.size() + 3, "unexpected extra files: " + Fixture.files(dest).keySet());
            check(Files.isDirectory(dest.resolve("assets/empty")), "empty template folder missing");
        });
        addFailure(cases, "U3 with another application id", "-UZ", "124/KEY", f -> f, "not issued for application \"124\"");
        addFailure(cases, "U3 with a wrong unpack key", "-UZ", "123/KEYx", f -> f, "wrong application id or unpack key");
        addFailure(cases, "U3 with a damaged template byte", "-UZ", "123/KEY", f -> flipAt(f, -100), "damaged", "authentication");
        addFailure(cases, "U3 with a damaged public part", "-UZ", "123/KEY", f -> flipAt(f, 60), "damaged", "authentication");
        addFailure(cases, "U3 with a cut-off file", "-UZ", "123/KEY", f -> Arrays.copyOf(f, 100), "damaged program file");
        addFailure(cases, "U3 without an application id", "-UZ", "KEY", f -> f, "is not an application id");
        addFailure(cases, "U3 with \"..\" as application id", "-UZ", "../KEY", f -> f, "is not an application id");
        addFailure(cases, "U1 with a damaged Chapter.class", "-UZ1", "", f -> flipAt(f, 40 + 30 + 17 + 1), "Chapter.class", "damaged");
        addFailure(cases, "U1 on a file that is not a program file", "-UZ1", "", f -> flipAt(f, 33), "not a program file");
        cases.add("U1 on a ZIP book is not a program file", work -> {
            Path book = Fixture.write(work.resolve("book.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("bin/Chapter.class", "x")));
            Fixture.expectFailure(Fixture.unzip(work, "-UZ1", book.toString(), work.resolve("stage").toString(), "UTF-8", "Chapter.class"),
                    "book.zip", "not a program file");
        });
        return cases;
    }
}
