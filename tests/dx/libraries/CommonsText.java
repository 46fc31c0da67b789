// dx-releases: 17
// dx-classpath: /usr/share/java/commons-text.jar /usr/share/java/commons-lang3.jar
import java.util.HashMap;
import java.util.Map;
import org.apache.commons.text.CaseUtils;
import org.apache.commons.text.StringSubstitutor;
import org.apache.commons.text.WordUtils;
import org.apache.commons.text.similarity.JaroWinklerSimilarity;
import org.apache.commons.text.similarity.LevenshteinDistance;
import org.apache.commons.text.lookup.StringLookupFactory;

/** Debian's commons-text converted with the program: substitution through its lambda-made lookups. */
public class CommonsText {
    public static void main(String[] args) {
        Map<String, String> values = new HashMap<>();
        values.put("title", "Folvane");
        values.put("pages", "42");
        System.out.println(new StringSubstitutor(values).replace("${title} has ${pages} pages and ${missing:-no} notes"));
        StringSubstitutor lookups = new StringSubstitutor(StringLookupFactory.INSTANCE.interpolatorStringLookup());
        System.out.println(lookups.replace("${base64Encoder:book} ${url:UTF-8:Hello World}"));
        System.out.println(WordUtils.wrap("a fairly long line of text to wrap", 12) .replace('\n', '/') + " "
                + WordUtils.capitalizeFully("the reader app") + " " + CaseUtils.toCamelCase("book_page title", false, '_'));
        System.out.println(LevenshteinDistance.getDefaultInstance().apply("kitten", "sitting") + " "
                + String.format("%.3f", new JaroWinklerSimilarity().apply("martha", "marhta")));
    }
}
