// dx-releases: 8 17
// dx-classpath: /usr/share/java/gson.jar
import com.google.gson.GsonBuilder;
import com.google.gson.annotations.Expose;
import com.google.gson.annotations.SerializedName;
import com.google.gson.reflect.TypeToken;
import java.lang.reflect.Type;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * Debian's Gson converted with the program: TypeToken reads the generic signature of an
 * anonymous subclass (the ClassCastException case when signatures were dropped), and fields are
 * named through runtime-visible annotations.
 */
public class Gson {
    /** Fields in the order of their names: dex keeps fields sorted, and reflection lists them so. */
    static class Chapter {
        List<String> notes = new ArrayList<>();

        @Expose
        int pages;

        @SerializedName("chapter_title")
        @Expose
        String title;

        Chapter(String title, int pages) {
            this.title = title;
            this.pages = pages;
        }
    }

    public static void main(String[] args) {
        com.google.gson.Gson gson = new GsonBuilder().create();
        List<Chapter> chapters = new ArrayList<>();
        chapters.add(new Chapter("One", 12));
        chapters.add(new Chapter("Two", 7));
        chapters.get(1).notes.add("short");
        String json = gson.toJson(chapters);
        System.out.println(json);
        Type listType = new TypeToken<List<Chapter>>() { }.getType();
        System.out.println("type " + listType);
        List<Chapter> read = gson.fromJson(json, listType);
        Chapter second = read.get(1);
        System.out.println(second.title + " " + second.pages + " " + second.notes + " " + second.getClass().getSimpleName());
        Map<String, List<Integer>> map = gson.fromJson("{\"a\":[1,2],\"b\":[]}",
                new TypeToken<Map<String, List<Integer>>>() { }.getType());
        int sum = 0;
        for (Integer value : map.get("a")) {
            sum += value;
        }
        System.out.println("map " + map + " sum " + sum);
        com.google.gson.Gson exposed = new GsonBuilder().excludeFieldsWithoutExposeAnnotation().create();
        System.out.println(exposed.toJson(new Chapter("Exposed", 3)));
    }
}
