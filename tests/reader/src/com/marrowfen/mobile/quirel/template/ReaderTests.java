package com.marrowfen.mobile.quirel.template;

/**
 * The reader app's book code on the JVM. Usage: ReaderTests GROUP; exit code 0 when every case
 * of the group passed.
 */
public final class ReaderTests {
    private ReaderTests() {
    }

    public static void main(String[] args) throws Exception {
        Cases cases;
        switch (args.length == 1 ? args[0] : "") {
            case "shelf" -> cases = ShelfTests.cases();
            case "text" -> cases = TextBookTests.cases();
            case "epub" -> cases = EpubTests.cases();
            case "markup" -> cases = MarkupTests.cases();
            case "keeping" -> cases = KeepingTests.cases();
            case "memory" -> cases = MemoryTests.cases();
            case "typesetting" -> cases = TypesettingTests.cases();
            case "variants" -> cases = VariantTests.cases();
            case "tools" -> cases = ReadingToolsTests.cases();
            default -> {
                System.err.println("usage: ReaderTests shelf|text|epub|markup|keeping|memory|typesetting|variants|tools");
                System.exit(2);
                return;
            }
        }
        System.exit(cases.run(args[0]) ? 0 : 1);
    }
}
