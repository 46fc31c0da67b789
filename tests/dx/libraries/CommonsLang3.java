// dx-releases: 17
// dx-classpath: /usr/share/java/commons-lang3.jar
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.stream.Collectors;
import org.apache.commons.lang3.ArrayUtils;
import org.apache.commons.lang3.ObjectUtils;
import org.apache.commons.lang3.StringUtils;
import org.apache.commons.lang3.Validate;
import org.apache.commons.lang3.builder.EqualsBuilder;
import org.apache.commons.lang3.builder.HashCodeBuilder;
import org.apache.commons.lang3.builder.ReflectionToStringBuilder;
import org.apache.commons.lang3.builder.ToStringStyle;
import org.apache.commons.lang3.concurrent.ConcurrentException;
import org.apache.commons.lang3.concurrent.LazyInitializer;
import org.apache.commons.lang3.function.Failable;
import org.apache.commons.lang3.function.FailableFunction;
import org.apache.commons.lang3.stream.Streams;
import org.apache.commons.lang3.time.DateFormatUtils;
import org.apache.commons.lang3.tuple.Pair;

/** Debian's commons-lang3 converted with the program: its lambda-using paths (Failable, Streams, builders). */
public class CommonsLang3 {
    static class Book {
        private final String title;
        private final int pages;
        private final List<String> tags = new ArrayList<>();

        Book(String title, int pages, String... tags) {
            this.title = title;
            this.pages = pages;
            this.tags.addAll(Arrays.asList(tags));
        }
    }

    public static void main(String[] args) throws Exception {
        System.out.println(StringUtils.capitalize("reader") + " " + StringUtils.abbreviate("a long sentence", 10) + " "
                + StringUtils.join(Arrays.asList("a", "b", "c"), '-') + " " + StringUtils.isBlank("  "));
        System.out.println(StringUtils.leftPad("7", 3, '0') + " " + StringUtils.reverse("dex") + " "
                + StringUtils.countMatches("banana", "a") + " " + StringUtils.difference("abcde", "abxyz"));
        int[] numbers = ArrayUtils.addAll(new int[] {1, 2}, 3, 4);
        System.out.println(ArrayUtils.toString(numbers) + " "
                + ArrayUtils.indexOf(numbers, 3) + " " + ArrayUtils.toString(ArrayUtils.subarray(numbers, 1, 3)));
        System.out.println(ObjectUtils.defaultIfNull(null, "fallback") + " " + ObjectUtils.getIfNull(null, () -> "supplied")
                + " " + ObjectUtils.firstNonNull(null, "first"));
        Book book = new Book("Folvane", 120, "java", "android");
        System.out.println(ReflectionToStringBuilder.toString(book, ToStringStyle.SHORT_PREFIX_STYLE));
        System.out.println(EqualsBuilder.reflectionEquals(book, new Book("Folvane", 120, "java", "android")) + " "
                + (HashCodeBuilder.reflectionHashCode(book) == HashCodeBuilder.reflectionHashCode(
                        new Book("Folvane", 120, "java", "android"))));
        FailableFunction<String, Integer, NumberFormatException> parse = Integer::parseInt;
        System.out.println("failable " + Failable.apply(parse, "42"));
        List<String> words = Arrays.asList("pear", "fig", "banana");
        System.out.println(Streams.stream(words).filter(w -> w.length() > 3).map(String::toUpperCase)
                .collect(Collectors.toList()));
        try {
            Failable.run(() -> {
                throw new java.io.IOException("checked in a lambda");
            });
        } catch (java.io.UncheckedIOException e) {
            System.out.println("rethrown unchecked: " + e.getCause().getMessage());
        }
        LazyInitializer<String> lazy = new LazyInitializer<String>() {
            @Override
            protected String initialize() throws ConcurrentException {
                return "initialised once";
            }
        };
        System.out.println(lazy.get() + " " + (lazy.get() == lazy.get()));
        Pair<String, Integer> pair = Pair.of("pages", 120);
        System.out.println(pair + " " + pair.getLeft() + " " + pair.getRight());
        try {
            Validate.isTrue(words.size() > 5, "need more than %d words", 5);
        } catch (IllegalArgumentException e) {
            System.out.println("validate: " + e.getMessage());
        }
        System.out.println(DateFormatUtils.formatUTC(0L, "yyyy-MM-dd HH:mm"));
    }
}
